#pragma once
// A value text in a data file that is not a valid number or flag.
#include <stdexcept>
#include <string>

namespace cs {

class FormatError : public std::runtime_error {
public:
    // "attribute 'pos' value '1, x': 'x' is not a valid number", prefixed
    // with "SOURCE: " when the file is known.
    FormatError(std::string attribute, std::string text, std::string reason,
                std::string source = "")
        : std::runtime_error((source.empty() ? "" : source + ": ") + "attribute '" + attribute +
                             "' value '" + text + "': " + reason),
          attribute_(std::move(attribute)),
          text_(std::move(text)),
          reason_(std::move(reason)),
          source_(std::move(source)) {}

    // The same error, told as coming from the file `source`.
    FormatError From(const std::string& source) const {
        return FormatError(attribute_, text_, reason_, source);
    }

    const std::string& attribute() const { return attribute_; }
    const std::string& text() const { return text_; }
    const std::string& source() const { return source_; }

private:
    std::string attribute_;
    std::string text_;
    std::string reason_;
    std::string source_;
};

}  // namespace cs
