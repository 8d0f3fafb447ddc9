#pragma once
// Checks shared by the installed and the packaged game: the files a desktop
// expects under a prefix, and a level won by the binary found there.
#include <string>

namespace cs::e2e {

// Every file the desktop and the game need under prefix (icons at each size
// with their true pixel size, entry, metainfo, manual page, content).
void ExpectDesktopFiles(const std::string& prefix);

// Runs prefix/games/curbside headless through level 1 with its winning script
// and checks the stored reward; then shows that the run read the prefix's own
// content by breaking its build list there.
void ExpectLevelOneWonFrom(const std::string& prefix, const std::string& name);

}  // namespace cs::e2e
