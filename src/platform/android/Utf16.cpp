/*
 * Converts text between UTF-8 and UTF-16 one code point at a time, with a char32_t passed from the
 * decoding half to the encoding half. A sequence that forms no valid code point becomes U+FFFD and
 * decoding goes on behind it.
 */
#include "platform/android/Utf16.h"

namespace cs {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes one code point at s[i], advancing i; malformed sequences give U+FFFD.
char32_t NextCodePoint(const std::string& s, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    unsigned char b = byte(i++);
    if (b < 0x80) return b;
    int extra = 0;
    // 0xC0 and 0xC1 could start only overlong forms, and 0xF5 upwards would pass U+10FFFF, so they
    // are replaced like a stray continuation byte.
    if (b >= 0xC2 && b <= 0xDF)
        extra = 1;
    else if (b >= 0xE0 && b <= 0xEF)
        extra = 2;
    else if (b >= 0xF0 && b <= 0xF4)
        extra = 3;
    else
        return kReplacement;
    // The mask keeps the lead byte's payload bits. For E2 82 AC extra is 2, the mask 0x0F leaves
    // 2, and the loop makes 0x82, then 0x20AC.
    char32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        // The byte that breaks the sequence is not consumed, so it is decoded next as a start of
        // its own.
        if (i >= s.size() || (byte(i) & 0xC0) != 0x80) return kReplacement;
        cp = (cp << 6) | (byte(i++) & 0x3F);
    }
    bool overlong = (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
    if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kReplacement;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

std::u16string Utf8ToUtf16(const std::string& utf8) {
    std::u16string out;
    out.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size();) {
        char32_t cp = NextCodePoint(utf8, i);
        if (cp < 0x10000) {
            out += static_cast<char16_t>(cp);
        } else {
            // U+1F600 leaves 0xF600: its upper bits 0x3D give 0xD83D, its low ten bits 0x200 give
            // 0xDE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 | (cp >> 10));
            out += static_cast<char16_t>(0xDC00 | (cp & 0x3FF));
        }
    }
    return out;
}

std::string Utf16ToUtf8(const std::u16string& utf16) {
    std::string out;
    out.reserve(utf16.size());
    for (size_t i = 0; i < utf16.size(); ++i) {
        char32_t u = utf16[i];
        if (u >= 0xD800 && u <= 0xDBFF && i + 1 < utf16.size() && utf16[i + 1] >= 0xDC00 &&
            utf16[i + 1] <= 0xDFFF) {
            // The ++i consumes the low surrogate, so the loop doesn't meet it again as a lone one.
            AppendUtf8(out, 0x10000 + ((u - 0xD800) << 10) + (utf16[++i] - 0xDC00));
        } else if (u >= 0xD800 && u <= 0xDFFF) {
            AppendUtf8(out, kReplacement);  // a lone surrogate
        } else {
            AppendUtf8(out, u);
        }
    }
    return out;
}

}  // namespace cs
