/*
 * Turns the car list XML into CarInfo records, all or nothing. Read parses the text and checks the
 * root, then ReadCar validates and converts each element. Faults inside an element are thrown as
 * CarFault or FormatError and caught in Read, which stores the first one in error_ with its line
 * and stops. Cars gather in a local list that reaches cars_ only after the whole text has passed.
 */
#include "data/CarsInfo.h"

#include <algorithm>
#include <pugixml.hpp>

#include "data/XmlInfo.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace cs {
namespace {

constexpr const char* kAttributes[] = {"id", "name", "nameKey", "price", "template", "paint"};

// A fault of a <car> element that is not a bad value (those are FormatErrors).
struct CarFault {
    std::string what;
};

int LineAt(std::string_view text, std::ptrdiff_t offset) {
    const size_t end =
        std::min(text.size(), static_cast<size_t>(std::max<std::ptrdiff_t>(offset, 0)));
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + end, '\n'));
}

pugi::xml_attribute Required(const pugi::xml_node& car, const char* name) {
    pugi::xml_attribute a = car.attribute(name);
    if (!a) throw CarFault{std::string("attribute '") + name + "' missing"};
    return a;
}

std::string RequiredText(const pugi::xml_node& car, const char* name) {
    pugi::xml_attribute a = Required(car, name);
    // An attribute that is present but empty is reported differently from a missing one.
    if (*a.value() == '\0') throw FormatError(name, "", "empty");
    return a.value();
}

// Three numbers 0 ... 1: red, green, blue.
Color ReadPaint(const pugi::xml_attribute& attr) {
    // Counts runs of characters between commas and blanks: "0.86, 0.18 0.14" has three pieces,
    // "1,,1" has two.
    int pieces = 0;
    bool inPiece = false;
    for (const char* c = attr.value(); *c; ++c) {
        const bool separator = *c == ',' || *c == ' ';
        if (!separator && !inPiece) ++pieces;
        inPiece = !separator;
    }
    if (pieces != 3)
        throw FormatError(attr.name(), attr.value(), "three numbers wanted: red green blue");
    const Vector3 rgb = XmlInfo::ParseVector3(attr);
    for (float v : {rgb.x, rgb.y, rgb.z})
        if (v < 0 || v > 1) throw FormatError(attr.name(), attr.value(), "each number is 0 ... 1");
    return Color(rgb.x, rgb.y, rgb.z);
}

CarInfo ReadCar(const pugi::xml_node& car) {
    // Runs before the required attributes are read, so a misspelt name is reported as unknown
    // rather than as the right one missing.
    for (pugi::xml_attribute a : car.attributes())
        if (std::find_if(std::begin(kAttributes), std::end(kAttributes), [&](const char* known) {
                return std::string_view(known) == a.name();
            }) == std::end(kAttributes))
            throw CarFault{std::string("unknown attribute '") + a.name() + "'"};
    CarInfo info;
    info.id = XmlInfo::ParseInt(Required(car, "id"));
    info.name = RequiredText(car, "name");
    info.nameKey = RequiredText(car, "nameKey");
    info.price = XmlInfo::ParseInt(Required(car, "price"));
    if (info.price < 0)
        throw FormatError("price", car.attribute("price").value(), "a price is 0 coins or more");
    info.templatePath = RequiredText(car, "template");
    info.paint = ReadPaint(Required(car, "paint"));
    return info;
}

}  // namespace

CarsInfo::CarsInfo(const std::string& path) {
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text)
        error_ = path + ": not found";
    else
        Read(*text, path);
    if (!error_.empty()) Log::Error("CARS: " + error_);
}

CarsInfo CarsInfo::FromText(std::string_view text, const std::string& source) {
    // The Unread constructor loads nothing; the default one would read the kResource file first.
    CarsInfo info{Unread{}};
    info.Read(text, source);
    return info;
}

void CarsInfo::Read(std::string_view text, const std::string& source) {
    auto at = [&](std::ptrdiff_t offset) {
        return source + " line " + std::to_string(LineAt(text, offset)) + ": ";
    };
    pugi::xml_document document;
    const pugi::xml_parse_result parsed = document.load_buffer(text.data(), text.size());
    if (!parsed) {
        error_ = at(parsed.offset) + "XML error: " + parsed.description();
        return;
    }
    const pugi::xml_node root = document.document_element();
    if (std::string_view(root.name()) != "cars") {
        error_ = at(root.offset_debug()) + "the root element is <" + root.name() + ">, not <cars>";
        return;
    }
    std::vector<CarInfo> cars;
    for (pugi::xml_node car : root.children()) {
        // Text between the elements is passed over without an error.
        if (car.type() != pugi::node_element) continue;
        try {
            if (std::string_view(car.name()) != "car")
                throw CarFault{std::string("unknown element <") + car.name() + ">"};
            CarInfo info = ReadCar(car);
            // Compares with the cars accepted so far, so a duplicate is reported at the later
            // element and names the earlier car.
            for (const CarInfo& earlier : cars)
                if (earlier.id == info.id)
                    throw FormatError("id", car.attribute("id").value(),
                                      "already the id of '" + earlier.name + "'");
            cars.push_back(std::move(info));
        } catch (const CarFault& fault) {
            error_ = at(car.offset_debug()) + fault.what;
            return;
        } catch (const FormatError& e) {
            error_ = at(car.offset_debug()) + e.what();
            return;
        }
    }
    if (cars.empty()) {
        error_ = at(root.offset_debug()) + "no <car> in <cars>";
        return;
    }
    // The last step: each return above leaves cars_ as it was, so a fault never exposes a partial
    // list.
    cars_ = std::move(cars);
}

}  // namespace cs
