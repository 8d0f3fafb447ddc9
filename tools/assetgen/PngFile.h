#pragma once
// PNG writer for 8-bit RGBA pictures, deflated by zlib at its best level.
#include <cstdint>
#include <string>

namespace cs {

// False when the file cannot be written.
bool WritePngRgba(const std::string& fileName, int width, int height, const uint8_t* rgba);

}  // namespace cs
