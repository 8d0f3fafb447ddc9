#pragma once
// A data file whose XML does not parse; carries the XML reader's own
// description and the byte offset where it stopped.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace cs {

class XmlParseError : public std::runtime_error {
public:
    // "xml/items: XML error at offset 12: Start-end tags mismatch"
    XmlParseError(const std::string& source, const std::string& description, std::ptrdiff_t offset)
        : std::runtime_error(source + ": XML error at offset " + std::to_string(offset) + ": " +
                             description),
          description_(description),
          offset_(offset) {}

    const std::string& description() const { return description_; }
    std::ptrdiff_t offset() const { return offset_; }

private:
    std::string description_;
    std::ptrdiff_t offset_;
};

}  // namespace cs
