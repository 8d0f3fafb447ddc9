// Feeds any text to the attribute value parsers, two ways:
//  - the whole input as an XML document, every attribute through every parser;
//  - "SEPARATORS\0VALUE": separators one a line, then one value text.
// Format errors are expected; anything else escaping is a fault.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "data/XmlInfo.h"

namespace {

// Runs one attribute through each parser with the same separators; every attempt is separate, so a
// format error in one does not stop the next.
void ParseAll(const pugi::xml_attribute& attr, const std::vector<std::string>& separators) {
    using cs::XmlInfo;
    auto attempt = [](auto&& parse) {
        try {
            parse();
        } catch (const cs::FormatError& e) {
            // A format error must carry a message. Other exception types are not caught here and
            // end the run as a crash.
            if (e.what()[0] == '\0') std::abort();
        }
    };
    attempt([&] { XmlInfo::ParseInt(attr); });
    attempt([&] { XmlInfo::ParseFloat(attr); });
    attempt([&] {
        bool b = XmlInfo::ParseBool(attr);
        (void)b;
    });
    attempt([&] { XmlInfo::ParseString(attr); });
    attempt([&] { XmlInfo::ParseVector2(attr, separators); });
    attempt([&] { XmlInfo::ParseVector3(attr, separators); });
    attempt([&] { XmlInfo::ParseRect(attr, separators); });
    // Each list entry needs at least one character of the value, so an empty value must give an
    // empty list.
    attempt([&] {
        std::vector<int> list = XmlInfo::ParseListInt(attr, separators);
        if (list.size() > std::string_view(attr.value()).size()) std::abort();
    });
}

void WalkDocument(const pugi::xml_node& node) {
    for (pugi::xml_attribute a : node.attributes()) ParseAll(a, cs::XmlInfo::DefaultSeparators());
    for (pugi::xml_node child : node.children()) WalkDocument(child);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);

    pugi::xml_document doc;
    if (doc.load_buffer(input.data(), input.size())) WalkDocument(doc);

    // Without a NUL byte the whole input is the value and the default separators stay.
    size_t nul = input.find('\0');
    std::vector<std::string> separators = cs::XmlInfo::DefaultSeparators();
    std::string_view value = input;
    if (nul != std::string_view::npos) {
        separators.clear();
        std::string_view list = input.substr(0, nul);
        // The text ",\n;" gives "," and ";". An empty list still yields one empty separator, which
        // the parsers must survive too.
        for (size_t start = 0;;) {
            size_t end = list.find('\n', start);
            separators.emplace_back(list.substr(start, end - start));
            if (end == std::string_view::npos) break;
            start = end + 1;
        }
        value = input.substr(nul + 1);
    }
    pugi::xml_document single;
    pugi::xml_attribute attr = single.append_child("a").append_attribute("v");
    // The value passes as a C string, so it ends at its first NUL.
    attr.set_value(std::string(value).c_str());
    ParseAll(attr, separators);
    // A null attribute handle must also end in a result or a format error.
    ParseAll(pugi::xml_attribute(), separators);
    return 0;
}
