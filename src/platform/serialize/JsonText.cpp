#include "platform/serialize/JsonText.h"

#include <algorithm>

namespace cs {
namespace {

int LineOf(const std::string& text, size_t byte) {
    byte = std::min(byte, text.size());
    return 1 +
           static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(byte), '\n'));
}

// The byte of the first [ or { that opens a value deeper than `limit`, or
// npos. Strings and comments are skipped as the JSON reader skips them; past
// a syntax error the count may be off, but the reader stops there anyway.
size_t TooDeepAt(const std::string& text, int limit) {
    int depth = 0;
    const size_t n = text.size();
    for (size_t i = 0; i < n; ++i) {
        const char ch = text[i];
        if (ch == '"') {
            for (++i; i < n && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
        } else if (ch == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n' && text[i] != '\r') ++i;
        } else if (ch == '/' && i + 1 < n && text[i + 1] == '*') {
            const size_t end = text.find("*/", i + 2);
            if (end == std::string::npos) return std::string::npos;
            i = end + 1;
        } else if (ch == '[' || ch == '{') {
            if (++depth > limit) return i;
        } else if (ch == ']' || ch == '}') {
            --depth;
        }
    }
    return std::string::npos;
}

}  // namespace

std::string JsonReason(const std::exception& e) {
    // "[json.exception.parse_error.101] parse error at line 3, column 5: syntax error ..." ->
    // "syntax error ..."; "[json.exception.out_of_range.406] number overflow parsing '1e400'" ->
    // "number overflow parsing '1e400'".
    const std::string what = e.what();
    size_t at = what.find("parse error");
    size_t colon = at == std::string::npos ? std::string::npos : what.find(": ", at);
    if (colon != std::string::npos) return what.substr(colon + 2);
    size_t tag = what.rfind("] ", what.find(' '));
    return what.rfind("[json.exception.", 0) == 0 && tag != std::string::npos ? what.substr(tag + 2)
                                                                              : what;
}

nlohmann::json ParseJsonText(const std::string& text) {
    // Checked before parsing: the tree is never built this deep.
    if (size_t at = TooDeepAt(text, kMaxJsonDepth); at != std::string::npos)
        throw JsonTextError("line " + std::to_string(LineOf(text, at)) +
                            ": values nest deeper than " + std::to_string(kMaxJsonDepth) +
                            " levels");
    try {
        return nlohmann::json::parse(text, nullptr, true, /*ignore_comments=*/true);
    } catch (const nlohmann::json::parse_error& e) {
        // The byte is one past the offending character.
        const size_t byte = e.byte > 0 ? e.byte - 1 : 0;
        throw JsonTextError("line " + std::to_string(LineOf(text, byte)) + ": " + JsonReason(e));
    } catch (const nlohmann::json::exception& e) {
        // A number too large for a double, and whatever else the reader refuses.
        throw JsonTextError(JsonReason(e));
    }
}

}  // namespace cs
