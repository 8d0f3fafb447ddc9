#include "platform/gl/Screenshot.h"

#include <stb_image_write.h>

#include <ctime>
#include <filesystem>

#include "platform/core/Log.h"
#include "platform/io/Application.h"

namespace cs {

bool SavePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba) {
    const int stride = width * 4;
    // Start at the top row and step backwards: PNG rows run top to bottom.
    const uint8_t* top = rgba.data() + static_cast<size_t>(stride) * (height - 1);
    if (width <= 0 || height <= 0 ||
        !stbi_write_png(path.c_str(), width, height, 4, top, -stride)) {
        Log::Error("SCREENSHOT: cannot write " + path);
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
