#pragma once
// Base of records read from an XML text resource, with the parsers that turn
// an attribute's text into a value. Numbers read the same on every device:
// the decimal point is always ".", whatever the phone's locale.
//
// A derived record overrides Parse and calls LoadResource/LoadDocument from
// its own constructors, so its Parse is the one that runs.
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "data/FormatError.h"
#include "data/XmlParseError.h"
#include "platform/core/Math.h"

namespace cs {

class XmlInfo {
public:
    // Parses nothing.
    XmlInfo() = default;
    // Loads the text resource at `path` and parses it; an empty path does
    // nothing, a missing resource logs "Asset PATH not found!". Malformed XML
    // throws XmlParseError; a bad value throws FormatError naming the path.
    explicit XmlInfo(const std::string& path);
    // Parses the given document; nullptr does nothing.
    explicit XmlInfo(const pugi::xml_document* document);
    virtual ~XmlInfo() = default;

    // Reads the record's fields from `node`; the base reads nothing.
    virtual void Parse(const pugi::xml_node& node);

    // Value parsers. An absent attribute (empty handle) gives the zero value;
    // a present one whose text is not valid throws FormatError.
    static int ParseInt(const pugi::xml_attribute& attr);
    static std::string ParseString(const pugi::xml_attribute& attr);
    static float ParseFloat(const pugi::xml_attribute& attr);
    // "true"/"false" in any letter case, surrounding blanks allowed.
    static bool ParseBool(const pugi::xml_attribute& attr);

    // Pieces are cut at any of `separators` (empty pieces dropped); the last
    // component takes the rest of the text unsplit. Missing pieces stay 0.
    static Vector2 ParseVector2(const pugi::xml_attribute& attr,
                                const std::vector<std::string>& separators);
    static Vector3 ParseVector3(const pugi::xml_attribute& attr,
                                const std::vector<std::string>& separators);
    // x, y, width, height.
    static Rect ParseRect(const pugi::xml_attribute& attr,
                          const std::vector<std::string>& separators);
    // Every piece as an integer, no limit on the count.
    static std::vector<int> ParseListInt(const pugi::xml_attribute& attr,
                                         const std::vector<std::string>& separators);

    // The same with the separators "," and " ".
    static Vector2 ParseVector2(const pugi::xml_attribute& attr);
    static Vector3 ParseVector3(const pugi::xml_attribute& attr);
    static Rect ParseRect(const pugi::xml_attribute& attr);
    static std::vector<int> ParseListInt(const pugi::xml_attribute& attr);

    static const std::vector<std::string>& DefaultSeparators();

protected:
    // What the path and document constructors do, for derived constructors.
    void LoadResource(const std::string& path);
    void LoadDocument(const pugi::xml_document* document);
};

}  // namespace cs
