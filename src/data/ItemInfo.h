#pragma once
// A record of five integers read from the attributes "x", "y", "level",
// "rows" and "cols" of one XML element; a missing attribute reads as 0.
#include "data/XmlInfo.h"

namespace cs {

class ItemInfo : public XmlInfo {
public:
    ItemInfo() = default;
    explicit ItemInfo(const std::string& path);
    explicit ItemInfo(const pugi::xml_document* document);

    // Given a whole document (what the path and document forms pass), the
    // attributes are read from its root element.
    void Parse(const pugi::xml_node& node) override;

    int x() const { return _x; }
    int y() const { return _y; }
    int level() const { return _level; }
    int rows() const { return _rows; }
    int cols() const { return _cols; }

private:
    int _x = 0;
    int _y = 0;
    int _level = 0;
    int _rows = 0;
    int _cols = 0;
};

}  // namespace cs
