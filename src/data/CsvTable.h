#pragma once
// The table form of the game's text resources: rows are cut at commas, cells
// at tabs, and each cell loses its first carriage return and what follows.
// There is no quoting; a line feed is an ordinary character.
#include <string>
#include <string_view>
#include <vector>

namespace cs {

using CsvRow = std::vector<std::string>;
using CsvTable = std::vector<CsvRow>;

// Always at least one row: the empty text gives one row with one empty cell.
CsvTable SplitCsvTable(std::string_view text);

}  // namespace cs
