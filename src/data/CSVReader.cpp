/*
 * Keeps a loaded text and the table split from it; cells are copies, independent of _text.
 */
#include "data/CSVReader.h"

#include "platform/io/Resources.h"

namespace cs {

CSVReader::CSVReader(const std::string& path) {
    std::optional<std::string> text = Resources::LoadText(path);
    if (!text) return;
    _text = std::move(*text);
    _data = std::make_shared<const CsvTable>(SplitCsvTable(_text));
}

}  // namespace cs
