#pragma once
// Writes a frame read back from GL (RGBA8 rows bottom to top) as a PNG.
#include <cstdint>
#include <string>
#include <vector>

namespace cs {

// False after one error line naming the file and the reason; a file it
// could not write in full is removed.
bool SavePng(const std::string& path, int width, int height,
             const std::vector<uint8_t>& rgbaBottomUp);
// "DIR/screenshot-YYYYMMDD-HHMMSS.png" in the data folder, else the working folder.
std::string DefaultScreenshotPath();

}  // namespace cs
