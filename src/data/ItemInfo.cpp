/*
 * Fills five integers from one XML element's attributes, whether given the element itself or a
 * whole document.
 */
#include "data/ItemInfo.h"

namespace cs {
namespace {

// The document's root element: the first element child, past any
// declaration or comment.
pugi::xml_node RootElement(const pugi::xml_node& document) {
    for (pugi::xml_node child : document.children())
        if (child.type() == pugi::node_element) return child;
    // A null node has only null attributes, so a document without elements reads as five zeros.
    return {};
}

}  // namespace

ItemInfo::ItemInfo(const std::string& path) {
    // While this constructor runs, virtual calls reach ItemInfo::Parse, not an override in a
    // further subclass.
    LoadResource(path);
}

ItemInfo::ItemInfo(const pugi::xml_document* document) {
    LoadDocument(document);
}

void ItemInfo::Parse(const pugi::xml_node& node) {
    XmlInfo::Parse(node);
    pugi::xml_node item = node.type() == pugi::node_document ? RootElement(node) : node;
    _x = ParseInt(item.attribute("x"));
    _y = ParseInt(item.attribute("y"));
    _level = ParseInt(item.attribute("level"));
    _rows = ParseInt(item.attribute("rows"));
    _cols = ParseInt(item.attribute("cols"));
}

}  // namespace cs
