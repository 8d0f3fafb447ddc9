#pragma once
// Reads a text resource into a table (see CsvTable.h). The localisation
// dictionary is built from it.
#include <memory>
#include <string>

#include "data/CsvTable.h"

namespace cs {

class CSVReader {
public:
    // Loads the text resource at `path`; a missing one leaves data() empty
    // and logs nothing.
    explicit CSVReader(const std::string& path);

    // The parsed rows, shared with whoever keeps them; nullptr when the
    // resource was not found.
    const std::shared_ptr<const CsvTable>& data() const { return _data; }
    // The whole text as loaded.
    const std::string& text() const { return _text; }

private:
    std::shared_ptr<const CsvTable> _data;
    std::string _text;
};

}  // namespace cs
