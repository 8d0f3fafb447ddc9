// Splits any text into a table and checks the shape every table must have.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "data/CsvTable.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    cs::CsvTable table = cs::SplitCsvTable(text);
    // One row per comma plus one; no cell keeps a separator or a carriage return.
    if (table.size() != static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1)
        std::abort();
    size_t cells = 0;
    for (const cs::CsvRow& row : table) {
        if (row.empty()) std::abort();
        cells += row.size();
        for (const std::string& cell : row)
            if (cell.find_first_of(",\t\r") != std::string::npos) std::abort();
    }
    if (cells != table.size() + static_cast<size_t>(std::count(text.begin(), text.end(), '\t')))
        std::abort();
    return 0;
}
