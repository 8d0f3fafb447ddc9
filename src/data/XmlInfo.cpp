/*
 * Fetches XML text or takes a ready document, parses it and hands it to the virtual Parse.
 */
#include "data/XmlInfo.h"

#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace cs {

// During this constructor the object is still a plain XmlInfo, so the Parse reached is the empty
// one below, even for a derived record.
XmlInfo::XmlInfo(const std::string& path) {
    LoadResource(path);
}

XmlInfo::XmlInfo(const pugi::xml_document* document) {
    LoadDocument(document);
}

void XmlInfo::Parse(const pugi::xml_node& /*node*/) {}

void XmlInfo::LoadResource(const std::string& path) {
    if (path.empty()) return;
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) {
        Log::Info("Asset " + path + " not found!");
        return;
    }
    pugi::xml_document document;
    pugi::xml_parse_result result = document.load_buffer(text->data(), text->size());
    if (!result) throw XmlParseError(path, result.description(), result.offset);
    try {
        Parse(document);
    } catch (const FormatError& e) {
        // Parse sees only nodes, so the path is added here.
        throw e.From(path);
    }
}

void XmlInfo::LoadDocument(const pugi::xml_document* document) {
    if (document) Parse(*document);
}

}  // namespace cs
