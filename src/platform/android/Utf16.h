#pragma once
// UTF-8 <-> UTF-16 for texts crossing into Java. JNI's own "UTF" calls use
// modified UTF-8, which mangles characters outside the BMP (emoji in a
// notification text), so the bridge converts through UTF-16 itself.
#include <string>

namespace cs {

// Malformed input becomes U+FFFD, never a failure.
std::u16string Utf8ToUtf16(const std::string& utf8);
std::string Utf16ToUtf8(const std::u16string& utf16);

}  // namespace cs
