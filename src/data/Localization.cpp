/*
 * Turns a key into text in the current language. setLanguage resolves a resource's code to a
 * column kept on the single instance, setDictionary fills a table held apart from it, and getText
 * reaches getTextByKey, which tries the last matched row before find walks the table. Until a
 * language is set the column is KEY, so a lookup gives back the key itself.
 */
#include "data/Localization.h"

#include <optional>

#include "data/CSVReader.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace cs {
namespace {

// Reset empties this slot and the next instance() builds a new object, so a reference kept from
// before a Reset dangles.
std::unique_ptr<Localization>& InstanceSlot() {
    static std::unique_ptr<Localization> slot;
    return slot;
}

// Letter case of language codes only: ASCII, whatever the device's locale.
std::string AsciiLower(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The column of a language code; nullopt for a code the table has no column for.
std::optional<int> ColumnForCode(const std::string& code) {
    // Starts at 1 because column 0 holds the keys. The index is the column itself: "de" sits at 8,
    // which is DE.
    for (size_t i = 1; i < Localization::langMap.size(); ++i)
        if (Localization::langMap[i] == code) return static_cast<int>(i);
    return std::nullopt;
}

}  // namespace

const std::array<int, 13> Localization::langs = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
const std::array<std::string, 14> Localization::langMap = {
    "", "ru", "en", "it", "es", "po", "jp", "cn", "de", "fr", "kr", "br", "pl", "tw"};

Localization& Localization::instance() {
    auto& slot = InstanceSlot();
    if (!slot) slot = std::make_unique<Localization>();
    return *slot;
}

std::shared_ptr<const CsvTable>& Localization::table() {
    static std::shared_ptr<const CsvTable> rows;
    return rows;
}

const std::shared_ptr<const CsvTable>& Localization::dictionary() {
    return table();
}

void Localization::setDictionary(const std::string& csvName) {
    table() = CSVReader(csvName).data();
}

void Localization::setDictionary(CsvTable rows) {
    table() = std::make_shared<const CsvTable>(std::move(rows));
}

void Localization::setLanguage(const std::string& assetName) {
    std::optional<std::string> text = Resources::LoadText(assetName);
    int column = EN;
    if (!text) {
        Log::Error("LOCALIZATION: language resource '" + assetName + "' not found, using English");
    } else {
        // Blanks and line breaks are not trimmed: "en\n" is not a known code.
        std::string code = AsciiLower(*text);
        // langMap lists "kr" and "cn", so these two spellings are mapped first; otherwise they
        // would count as unknown and select English.
        if (code == "ko") code = "kr";
        if (code == "ch") code = "cn";
        if (code == "multi") {
            column = ColumnForSystemLanguage(Application::systemLanguage());
        } else if (std::optional<int> known = ColumnForCode(code)) {
            column = *known;
        } else if (instance().unknownCodeReported_ != *text) {
            // Said once: the main menu reads the resource again at every visit.
            instance().unknownCodeReported_ = *text;
            Log::Error("LOCALIZATION: language resource '" + assetName + "' holds '" +
                       Printable(*text) + "', not a known language code; using English");
        }
    }
    instance()._lang = column;
}

void Localization::determineSystemLanguage() {
    instance()._lang = EN;
}

std::string Localization::getText(const std::string& key) {
    return instance().getTextByKey(key);
}

// Portuguese reads the BR column; PO is reached only through the code "po" or setLang. A language
// without a case gets English.
int Localization::ColumnForSystemLanguage(SystemLanguage language) {
    switch (language) {
        case SystemLanguage::Russian:
            return RU;
        case SystemLanguage::Italian:
            return IT;
        case SystemLanguage::German:
            return DE;
        case SystemLanguage::Polish:
            return PL;
        case SystemLanguage::French:
            return FR;
        case SystemLanguage::Portuguese:
            return BR;
        case SystemLanguage::Japanese:
            return JP;
        case SystemLanguage::Spanish:
            return ES;
        case SystemLanguage::Korean:
            return KR;
        // Desktops report zh_CN or zh_TW rather than a bare "Chinese", so the
        // script decides: simplified (zh_CN, zh_SG, zh_Hans) reads the CN
        // column, traditional (zh_TW, zh_HK, zh_MO, zh_Hant) the TW one.
        case SystemLanguage::Chinese:
        case SystemLanguage::ChineseSimplified:
            return CN;
        case SystemLanguage::ChineseTraditional:
            return TW;
        default:
            return EN;
    }
}

void Localization::Reset() {
    table().reset();
    InstanceSlot().reset();
}

std::string Localization::getTextByKey(const std::string& key) {
    // The cached row is tested against the current column too: after a language change, a row too
    // short for it sends the lookup on to find.
    if (checkFound(lastFound.get(), key)) return (*lastFound)[_lang];
    const CsvRow* row = find(key);
    // find only returns rows that have a cell for the current language.
    return row ? (*row)[_lang] : key;
}

const CsvRow* Localization::find(const std::string& text) {
    const std::shared_ptr<const CsvTable>& rows = table();
    if (!rows) return nullptr;
    ++scanCount_;
    // The first match wins, but a row lacking the language's cell is passed over, so a later
    // duplicate can answer. Misses are not remembered: an unknown key walks the whole table each
    // time.
    for (const CsvRow& row : *rows) {
        if (checkFound(&row, text)) {
            // This pointer aims at the row but shares ownership of the whole table; no cells are
            // copied.
            lastFound = std::shared_ptr<const CsvRow>(rows, &row);
            return &row;
        }
    }
    return nullptr;
}

// The size test makes both cell reads valid: TW (13) needs at least 14 cells, while a row of 3
// answers for KEY, RU and EN only.
bool Localization::checkFound(const CsvRow* row, const std::string& text) const {
    return row && _lang >= 0 && row->size() > static_cast<size_t>(_lang) && (*row)[0] == text;
}

std::string Localization::getLangNameById(int id) const {
    static const std::array<const char*, 14> names = {"",   "РУС", "EN", "IT", "ES", "PO", "JP",
                                                      "CN", "DE",  "FR", "KR", "BR", "PL", "TW"};
    return id >= 1 && id <= 13 ? names[id] : "EN";
}

int Localization::getLangIndexById(int id) const {
    for (size_t i = 0; i < langs.size(); ++i)
        if (langs[i] == id) return static_cast<int>(i);
    return -1;
}

std::string FillMarks(std::string text,
                      std::initializer_list<std::pair<std::string_view, std::string_view>> marks) {
    // The search resumes behind the inserted value, so a value containing its own mark cannot loop
    // forever. In "{n} of {n}" with "10", it goes on from position 2.
    for (const auto& [mark, value] : marks)
        for (size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    return text;
}

}  // namespace cs
