#include "platform/gl/Screenshot.h"

#include <stb_image_write.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/io/Application.h"

namespace cs {

namespace {

void Append(void* context, void* data, int size) {
    auto* bytes = static_cast<std::vector<uint8_t>*>(context);
    const auto* from = static_cast<const uint8_t*>(data);
    bytes->insert(bytes->end(), from, from + size);
}

// Empty when written; else why not. A full disk shows only when the
// buffered bytes go out, so the flush and the close are checked too.
std::string WriteAll(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return std::strerror(errno);
    const bool written =
        std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size() && std::fflush(f) == 0;
    int error = written ? 0 : errno;
    if (std::fclose(f) != 0 && error == 0) error = errno;
    if (written && error == 0) return "";
    return std::strerror(error != 0 ? error : EIO);
}

}  // namespace

bool SavePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0 || rgba.size() < static_cast<size_t>(width) * height * 4) {
        Log::Error("SCREENSHOT: cannot write " + path + ": no frame to save");
        return false;
    }
    const int stride = width * 4;
    // Start at the top row and step backwards: PNG rows run top to bottom.
    const uint8_t* top = rgba.data() + static_cast<size_t>(stride) * (height - 1);
    std::vector<uint8_t> png;
    if (!stbi_write_png_to_func(Append, &png, width, height, 4, top, -stride)) {
        Log::Error("SCREENSHOT: cannot write " + path + ": the picture cannot be encoded");
        return false;
    }
    if (std::string why = WriteAll(path, png); !why.empty()) {
        // No half-written picture is left behind; a device such as /dev/full stays.
        std::error_code ec;
        if (std::filesystem::is_regular_file(path, ec)) std::filesystem::remove(path, ec);
        Log::Error("SCREENSHOT: cannot write " + path + ": " + why);
        return false;
    }
    Log::Info("SCREENSHOT: saved " + path);
    return true;
}

std::string DefaultScreenshotPath() {
    std::time_t now = std::time(nullptr);
    char name[64];
    std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S.png", std::localtime(&now));
    std::error_code ec;
    std::string dir = Application::dataPath();
    if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return name;
    return (std::filesystem::path(dir) / name).string();
}

}  // namespace cs
