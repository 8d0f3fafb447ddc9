#pragma once
// Checks that every key a LocaLabel names in the game's scene and template
// files has a row in a translation table with a text in every language.
#include <string>
#include <vector>

#include "data/CsvTable.h"

namespace cs::test {

// One line per problem, naming the file (relative to assetDir) and the key.
std::vector<std::string> CheckLocaKeys(const std::string& assetDir, const CsvTable& table);

}  // namespace cs::test
