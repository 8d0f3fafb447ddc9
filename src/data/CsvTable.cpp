#include "data/CsvTable.h"

namespace cs {
namespace {

// Calls `piece` for every piece of `text` between occurrences of `sep`,
// empty pieces included.
template <class F>
void ForEachPiece(std::string_view text, char sep, F&& piece) {
    size_t start = 0;
    for (;;) {
        size_t end = text.find(sep, start);
        if (end == std::string_view::npos) {
            piece(text.substr(start));
            return;
        }
        piece(text.substr(start, end - start));
        start = end + 1;
    }
}

}  // namespace

CsvTable SplitCsvTable(std::string_view text) {
    CsvTable table;
    ForEachPiece(text, ',', [&table](std::string_view rowText) {
        CsvRow& row = table.emplace_back();
        ForEachPiece(rowText, '\t', [&row](std::string_view cell) {
            row.emplace_back(cell.substr(0, cell.find('\r')));
        });
    });
    return table;
}

}  // namespace cs
