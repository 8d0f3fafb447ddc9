// The attribute value parsers of XmlInfo. Kept apart from the document
// loading so that they build without the resource layer (the fuzz targets
// link only this file).
#include <charconv>
#include <cmath>
#include <string_view>

#include "data/XmlInfo.h"

namespace cs {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Returns a view into the caller's text, so it is valid only as long as that text is. A text of
// blanks alone becomes empty, which the number readers reject.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
    return s;
}

// from_chars takes no leading plus sign; a data file may write one.
std::string_view StripPlus(std::string_view s) {
    // "+5" becomes "5". A lone "+" and doubled signs such as "+-5" keep their plus, so from_chars
    // rejects them instead of reading -5.
    if (s.size() > 1 && s[0] == '+' && s[1] != '+' && s[1] != '-') s.remove_prefix(1);
    return s;
}

bool ReadInt(std::string_view s, int& out) {
    s = StripPlus(Trim(s));
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    // The whole text has to be used up: "12px" stops at the "p" and fails, and "3000000000" fails
    // through ec because it does not fit a 32-bit int. After "12px" `out` already holds 12, so
    // callers must go by the result and not by `out`.
    return !s.empty() && ec == std::errc() && end == s.data() + s.size();
}

bool ReadFloat(std::string_view s, float& out) {
    s = StripPlus(Trim(s));
    auto [end, ec] =
        std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
    // from_chars also accepts "inf" and "nan"; isfinite keeps them out of vectors and rectangles.
    return !s.empty() && ec == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Only `a` is folded to lower case, so `b` must be given in lower case. The folding covers A to Z
// and ignores the locale.
bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char c = a[i];
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != b[i]) return false;
    }
    return true;
}

// Length of the first separator that starts at `pos`, or 0. Separators are
// tried in list order; empty ones never match.
size_t SeparatorAt(std::string_view text, size_t pos, const std::vector<std::string>& separators) {
    // List order decides between separators that share a beginning: with "," before ", " the
    // shorter one wins and the blank is left in the next piece.
    for (const std::string& sep : separators)
        if (!sep.empty() && text.substr(pos, sep.size()) == sep) return sep.size();
    return 0;
}

// Cuts `text` at every separator, dropping empty pieces. With a limit, once
// limit - 1 pieces are taken the separators that follow are skipped and the
// rest of the text, unsplit, is the last piece.
std::vector<std::string_view> Split(std::string_view text,
                                    const std::vector<std::string>& separators, size_t limit) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    size_t pos = 0;
    // `start` is where the current piece begins and `pos` is the scan position. For "1, 2" without
    // a limit, the comma yields "1", the blank directly after it yields nothing, and "2" is added
    // as the tail after the loop.
    while (pos < text.size()) {
        // Checked before looking for a separator, while `start` is still just behind the last one.
        // With limit 2, "1,2,3" gives "1" and "2,3"; a float reader then refuses the second piece,
        // so surplus components raise an error and are not silently dropped.
        if (limit != 0 && pieces.size() + 1 == limit) {
            while (size_t len = SeparatorAt(text, start, separators)) start += len;
            break;
        }
        size_t len = SeparatorAt(text, pos, separators);
        if (len == 0) {
            ++pos;
            continue;
        }
        // Neighbouring separators, or one at the very beginning, leave pos equal to start, and no
        // piece is added.
        if (pos > start) pieces.push_back(text.substr(start, pos - start));
        pos += len;
        start = pos;
    }
    // The tail has no separator behind it. Text that ends in a separator leaves start at the end,
    // so no empty piece follows.
    if (start < text.size()) pieces.push_back(text.substr(start));
    return pieces;
}

// Marked noreturn because ParseBool ends with this call and has no return after it.
[[noreturn]] void Fail(const pugi::xml_attribute& attr, const std::string& reason) {
    throw FormatError(attr.name(), attr.value(), reason);
}

float PieceAsFloat(const pugi::xml_attribute& attr, std::string_view piece) {
    float v = 0;
    if (!ReadFloat(piece, v)) Fail(attr, "'" + std::string(piece) + "' is not a valid number");
    return v;
}

// Fills up to `count` floats from the pieces of the attribute's text.
void ParseFloats(const pugi::xml_attribute& attr, const std::vector<std::string>& separators,
                 float* out, size_t count) {
    // Leaves `out` untouched, so the caller's zeros become the result for an absent attribute.
    if (!attr) return;
    // The limit equals the size of the caller's array, which keeps out[i] in bounds. The pieces
    // are views into the attribute's own text. Fewer pieces are accepted: "5" read as a Vector2
    // gives (5, 0).
    std::vector<std::string_view> pieces = Split(attr.value(), separators, count);
    for (size_t i = 0; i < pieces.size(); ++i) out[i] = PieceAsFloat(attr, pieces[i]);
}

}  // namespace

const std::vector<std::string>& XmlInfo::DefaultSeparators() {
    // Built on the first call, so it is ready even when another file's static initializer parses a
    // value.
    static const std::vector<std::string> separators{",", " "};
    return separators;
}

int XmlInfo::ParseInt(const pugi::xml_attribute& attr) {
    int v = 0;
    // Absent and empty differ: no attribute gives 0, while a present but empty one fails in
    // ReadInt and throws.
    if (attr && !ReadInt(attr.value(), v)) Fail(attr, "not a valid integer");
    return v;
}

std::string XmlInfo::ParseString(const pugi::xml_attribute& attr) {
    return attr ? attr.value() : "";
}

float XmlInfo::ParseFloat(const pugi::xml_attribute& attr) {
    float v = 0;
    if (attr && !ReadFloat(attr.value(), v)) Fail(attr, "not a valid number");
    return v;
}

bool XmlInfo::ParseBool(const pugi::xml_attribute& attr) {
    if (!attr) return false;
    std::string_view s = Trim(attr.value());
    if (EqualsNoCase(s, "true")) return true;
    if (EqualsNoCase(s, "false")) return false;
    Fail(attr, "not a valid boolean (true or false)");
}

Vector2 XmlInfo::ParseVector2(const pugi::xml_attribute& attr,
                              const std::vector<std::string>& separators) {
    float v[2] = {0, 0};
    ParseFloats(attr, separators, v, 2);
    return Vector2(v[0], v[1]);
}

Vector3 XmlInfo::ParseVector3(const pugi::xml_attribute& attr,
                              const std::vector<std::string>& separators) {
    float v[3] = {0, 0, 0};
    ParseFloats(attr, separators, v, 3);
    return Vector3(v[0], v[1], v[2]);
}

Rect XmlInfo::ParseRect(const pugi::xml_attribute& attr,
                        const std::vector<std::string>& separators) {
    float v[4] = {0, 0, 0, 0};
    // "10,20,30" gives x 10, y 20, width 30 and height 0. A trailing comma after the fourth number
    // stays in the last piece and throws.
    ParseFloats(attr, separators, v, 4);
    return Rect{v[0], v[1], v[2], v[3]};
}

std::vector<int> XmlInfo::ParseListInt(const pugi::xml_attribute& attr,
                                       const std::vector<std::string>& separators) {
    std::vector<int> list;
    if (!attr) return list;
    // Limit 0 cuts at every separator, so "1,,2" gives 1 and 2. One bad piece throws, and the
    // numbers read before it are lost.
    for (std::string_view piece : Split(attr.value(), separators, 0)) {
        int v = 0;
        if (!ReadInt(piece, v)) Fail(attr, "'" + std::string(piece) + "' is not a valid integer");
        list.push_back(v);
    }
    return list;
}

Vector2 XmlInfo::ParseVector2(const pugi::xml_attribute& attr) {
    return ParseVector2(attr, DefaultSeparators());
}
Vector3 XmlInfo::ParseVector3(const pugi::xml_attribute& attr) {
    return ParseVector3(attr, DefaultSeparators());
}
Rect XmlInfo::ParseRect(const pugi::xml_attribute& attr) {
    return ParseRect(attr, DefaultSeparators());
}
std::vector<int> XmlInfo::ParseListInt(const pugi::xml_attribute& attr) {
    return ParseListInt(attr, DefaultSeparators());
}

}  // namespace cs
