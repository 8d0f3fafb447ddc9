#pragma once
// The game's translation table and the language of this run. A row of the
// table is a key followed by its text in each language, by column:
//   key, RU, EN, IT, ES, PO, JP, CN, DE, FR, KR, BR, PL, TW
// (PO is Portugal's Portuguese, BR Brazil's; CN simplified and TW traditional
// Chinese). The table and the instance live as long as the app.
#include <array>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "data/CsvTable.h"
#include "platform/io/Application.h"

namespace cs {

class Localization {
public:
    static constexpr int KEY = 0;
    static constexpr int RU = 1;
    static constexpr int EN = 2;
    static constexpr int IT = 3;
    static constexpr int ES = 4;
    static constexpr int PO = 5;
    static constexpr int JP = 6;
    static constexpr int CN = 7;
    static constexpr int DE = 8;
    static constexpr int FR = 9;
    static constexpr int KR = 10;
    static constexpr int BR = 11;
    static constexpr int PL = 12;
    static constexpr int TW = 13;

    // Language ids 1 ... 13 in column order.
    static const std::array<int, 13> langs;
    // Language codes by column; index 0 (the key column) is empty.
    static const std::array<std::string, 14> langMap;

    static Localization& instance();
    static const std::shared_ptr<const CsvTable>& dictionary();
    // Reads the table from a text resource; a missing one leaves no table.
    static void setDictionary(const std::string& csvName);
    static void setDictionary(CsvTable rows);
    // Sets the language from a text resource holding a language code ("en",
    // "ko", ...) or "multi" for the device's language. A missing resource
    // selects English and logs an error; so does an unknown code, logged once.
    static void setLanguage(const std::string& assetName);
    static void determineSystemLanguage();
    static std::string getText(const std::string& key);

    // Column of a device language when the resource says "multi".
    static int ColumnForSystemLanguage(SystemLanguage language);
    // Drops the table and the instance, as at the start of the app.
    static void Reset();

    int lang() const { return _lang; }
    void setLang(int column) { _lang = column; }

    // The text of `key` in the current language; the key itself when the
    // table has no row with a cell for that language.
    std::string getTextByKey(const std::string& key);
    // First row of the table whose key is `text` and that has a cell for the
    // current language; remembered for the next lookup.
    const CsvRow* find(const std::string& text);
    bool checkFound(const CsvRow* row, const std::string& text) const;

    // Short label of a language id ("РУС", "EN", ...); "EN" for unknown ids.
    std::string getLangNameById(int id) const;
    // Position of `id` in langs, or -1.
    int getLangIndexById(int id) const;

    // How many times a lookup walked the table (tests watch the cache).
    int scanCount() const { return scanCount_; }

private:
    static std::shared_ptr<const CsvTable>& table();

    // Keeps the row's table alive: the row still answers after the table is
    // replaced.
    std::shared_ptr<const CsvRow> lastFound;
    int _lang = KEY;
    int scanCount_ = 0;
    std::string unknownCodeReported_;  // the last unknown code logged, to say it once
};

// The text with every "{name}" mark of the list replaced by its value (a
// value is not searched again for marks).
std::string FillMarks(std::string text,
                      std::initializer_list<std::pair<std::string_view, std::string_view>> marks);

}  // namespace cs
