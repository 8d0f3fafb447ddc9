#include "PngFile.h"

#include <zlib.h>

#include <cstdlib>

namespace {

// stb's own deflate is a simple one; zlib's makes the textures, the largest
// generated files, about a third smaller.
unsigned char* Deflate(unsigned char* data, int length, int* outLength, int /*quality*/) {
    uLongf size = compressBound(static_cast<uLong>(length));
    auto* out = static_cast<unsigned char*>(std::malloc(size));
    if (!out ||
        compress2(out, &size, data, static_cast<uLong>(length), Z_BEST_COMPRESSION) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *outLength = static_cast<int>(size);
    return out;
}

}  // namespace

// This file's own copy of the writer, private to it, so that the deflate
// above replaces stb's without touching the one in libstb.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBIW_ZLIB_COMPRESS Deflate
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#endif
#include <stb_image_write.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace cs {

bool WritePngRgba(const std::string& fileName, int width, int height, const uint8_t* rgba) {
    return stbi_write_png(fileName.c_str(), width, height, 4, rgba, width * 4) != 0;
}

}  // namespace cs
