/*
 * Checks how the game picks a language and finds a text in the translation table. A language
 * resource or the device's locale selects a column, setDictionary supplies the rows, and getText
 * looks a key up in that column, falling back to the key itself. Language, table and last found
 * row are static state shared by the whole process, so the fixture resets them around each test.
 * FillMarks, tested at the end, works on plain strings and needs none of this.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "data/Localization.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"

namespace cs {
namespace {
namespace fs = std::filesystem;
using L = Localization;

// Each test starts as the app does: no table, no instance, and resources
// from a folder of its own.
class LocalizationTest : public testing::Test {
protected:
    void SetUp() override {
        // Clears what an earlier test in the same process may have left, before new roots are set.
        L::Reset();
        dir_ = fs::path(testing::TempDir()) / ("loca_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        Resources::SetRoots({dir_.string()});
    }
    void TearDown() override {
        // Drops the shared state too, so that later tests do not see this one's table or language.
        L::Reset();
        fs::remove_all(dir_);
    }
    void WriteResource(const std::string& name, const std::string& text) {
        // Binary mode keeps line breaks and stray carriage returns as the test wrote them. The
        // stream closes with the statement, so the resource can be read at once.
        std::ofstream(dir_ / (name + ".txt"), std::ios::binary) << text;
    }
    // Goes the whole way from file to column. Repeated calls overwrite the same resource, so
    // setLanguage has to read it afresh for the loops below to work.
    int LanguageFrom(const std::string& text) {
        WriteResource("language", text);
        L::setLanguage("language");
        return L::instance().lang();
    }
    // A row with `cells` cells after the key, each "<key>-<column>".
    static CsvRow Row(const std::string& key, int cells) {
        // The key sits in column 0, so the number in a cell equals its column: Row("b", 13) holds
        // b-9 at index 9, the French column.
        CsvRow row{key};
        for (int c = 1; c <= cells; ++c) row.push_back(key + "-" + std::to_string(c));
        return row;
    }

    fs::path dir_;
};

// Besides the plain codes this covers the aliases ko and ch, and upper and mixed case. Whatever is
// not recognised ends at English.
TEST_F(LocalizationTest, LanguageCodes) {
    struct Case {
        std::string text;
        int column;
    } cases[] = {
        {"ru", L::RU},
        {"en", L::EN},
        {"it", L::IT},
        {"es", L::ES},
        {"po", L::PO},
        {"jp", L::JP},
        {"cn", L::CN},
        {"de", L::DE},
        {"fr", L::FR},
        {"kr", L::KR},
        {"br", L::BR},
        {"pl", L::PL},
        {"tw", L::TW},
        {"ko", L::KR},
        {"ch", L::CN},
        {"KO", L::KR},
        {"CH", L::CN},
        {"EN", L::EN},
        {"De", L::DE},
        // Codes are compared as they stand: nothing is trimmed.
        {"en\n", L::EN},
        {"ru\n", L::EN},
        {"ru\r\n", L::EN},
        {" ru", L::EN},
        {"", L::EN},
        {"xx", L::EN},
        {"russian", L::EN},
        {"pt", L::EN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code '" + c.text + "'");
        EXPECT_EQ(LanguageFrom(c.text), c.column);
    }
}

// The main menu reads the language at every visit: an unknown code is said
// once, with the bytes it holds, and English is used.
TEST_F(LocalizationTest, AnUnknownCodeIsSaidOnce) {
    LogSink log;
    const std::string xx =
        "LOCALIZATION: language resource 'language' holds 'xx', not a known language code; "
        "using English";
    EXPECT_EQ(LanguageFrom("xx"), L::EN);
    EXPECT_EQ(LanguageFrom("xx"), L::EN);
    // Two reads of the same unknown code, one line in the log.
    EXPECT_EQ(log.Count(xx), 1);
    // A different unknown value gets its own message, with the line feed written out as \x0a so
    // that it can be seen.
    EXPECT_EQ(LanguageFrom("en\n"), L::EN);
    EXPECT_EQ(log.Count("LOCALIZATION: language resource 'language' holds 'en\\x0a', not a known "
                        "language code; using English"),
              1);
    EXPECT_EQ(LanguageFrom("de"), L::DE);
    LanguageFrom("multi");
    // The two lines are those for xx and for en with a line feed; de and multi add none.
    EXPECT_EQ(log.Lines().size(), 2u) << "known codes and multi say nothing";
}

TEST_F(LocalizationTest, DeviceLanguageColumns) {
    struct Case {
        SystemLanguage language;
        int column;
    } cases[] = {
        {SystemLanguage::Russian, L::RU},
        {SystemLanguage::Italian, L::IT},
        {SystemLanguage::German, L::DE},
        {SystemLanguage::Polish, L::PL},
        {SystemLanguage::French, L::FR},
        {SystemLanguage::Portuguese, L::BR},
        {SystemLanguage::Japanese, L::JP},
        {SystemLanguage::Spanish, L::ES},
        {SystemLanguage::Korean, L::KR},
        {SystemLanguage::Chinese, L::CN},
        {SystemLanguage::English, L::EN},
        // Changed on purpose: the script variants used to fall back to English.
        {SystemLanguage::ChineseSimplified, L::CN},
        {SystemLanguage::ChineseTraditional, L::TW},
        {SystemLanguage::Dutch, L::EN},
        {SystemLanguage::Unknown, L::EN},
    };
    for (const Case& c : cases) {
        // Traced as a number, which identifies the failing entry of the enumeration.
        SCOPED_TRACE(static_cast<int>(c.language));
        EXPECT_EQ(L::ColumnForSystemLanguage(c.language), c.column);
    }
}

TEST_F(LocalizationTest, MultiFollowsTheDevicePortugueseBeingBrazilian) {
    const char* saved = std::getenv("LC_ALL");
    // Copied at once, because setenv may invalidate the string getenv returned. The pointer itself
    // is used later only to tell whether the variable was set.
    std::string old = saved ? saved : "";
    for (const char* locale : {"pt_PT.UTF-8", "pt_BR.UTF-8"}) {
        setenv("LC_ALL", locale, 1);
        EXPECT_EQ(LanguageFrom("multi"), L::BR) << locale;
        EXPECT_EQ(LanguageFrom("MULTI"), L::BR) << locale;
    }
    setenv("LC_ALL", "ru_RU.UTF-8", 1);
    EXPECT_EQ(LanguageFrom("multi"), L::RU);
    // With a Russian locale still set, English shows that multi followed by a line feed is not
    // taken as multi; otherwise the result would be Russian.
    EXPECT_EQ(LanguageFrom("multi\n"), L::EN);
    // Unset and empty are different states of the environment, so the variable is removed if it
    // was not there before.
    if (saved)
        setenv("LC_ALL", old.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

// An explicit script or a region decides: Hans, CN and SG lead to the simplified column, Hant, TW,
// HK and MO to the traditional one, and a bare zh to simplified.
TEST_F(LocalizationTest, MultiReadsChineseDesktopLocalesByScript) {
    const char* saved = std::getenv("LC_ALL");
    std::string old = saved ? saved : "";
    struct Case {
        const char* locale;
        int column;
    } cases[] = {
        {"zh_CN.UTF-8", L::CN}, {"zh_SG", L::CN},       {"zh_Hans", L::CN},
        {"zh", L::CN},          {"zh_TW.UTF-8", L::TW}, {"zh_HK.UTF-8", L::TW},
        {"zh_MO", L::TW},       {"zh_Hant", L::TW},     {"zh_Hant_HK", L::TW},
    };
    for (const Case& c : cases) {
        setenv("LC_ALL", c.locale, 1);
        EXPECT_EQ(LanguageFrom("multi"), c.column) << c.locale;
    }
    if (saved)
        setenv("LC_ALL", old.c_str(), 1);
    else
        unsetenv("LC_ALL");
}

TEST_F(LocalizationTest, MissingLanguageResourceSelectsEnglishWithAnError) {
    LogSink sink;
    // Starts from German so that English afterwards must come from the failed read and not from an
    // earlier setting.
    L::instance().setLang(L::DE);
    L::setLanguage("language");
    EXPECT_EQ(L::instance().lang(), L::EN);
    ASSERT_EQ(sink.Lines().size(), 1u);
    EXPECT_EQ(sink.Lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(sink.Contains("'language' not found"));
}

TEST_F(LocalizationTest, DetermineSystemLanguageSelectsEnglish) {
    // Japanese first, so that the English result shows the call changed something.
    L::instance().setLang(L::JP);
    L::determineSystemLanguage();
    EXPECT_EQ(L::instance().lang(), L::EN);
}

TEST_F(LocalizationTest, LookupRules) {
    // English is column 2, so a row needs at least three cells to answer. The row with key short
    // and one text has two, and the search goes on to the next row with that key.
    L::setDictionary(CsvTable{
        {"short", "ru"},   // no cell for EN: skipped
        Row("short", 13),  // answers "short"
        Row("dup", 13),    // first of two wins
        {"dup", "x", "second"},
        {"empty", "ru", ""},  // an empty cell is a text
        {"Case", "ru", "upper"},
    });
    EXPECT_EQ(L::getText("short"), "short") << "before any language the key column answers";
    L::instance().setLang(L::EN);
    struct Case {
        std::string key;
        std::string text;
    } cases[] = {
        {"short", "short-2"}, {"dup", "dup-2"}, {"empty", ""},
        {"Case", "upper"},    {"case", "case"}, {"absent", "absent"},
    };
    for (const Case& c : cases) EXPECT_EQ(L::getText(c.key), c.text) << "key '" << c.key << "'";
    // Column 13 is the last one. The rows built with 13 cells reach it, while the Case row ends at
    // index 2.
    L::instance().setLang(L::TW);
    EXPECT_EQ(L::getText("short"), "short-13");
    EXPECT_EQ(L::getText("Case"), "Case") << "a row too short for the language gives the key";
}

// Counts searches, not rows visited: b is the second row, yet finding it adds one. The row found
// last is remembered, so asking again adds none.
TEST_F(LocalizationTest, RepeatedFoundKeyScansOnce) {
    L::setDictionary(CsvTable{Row("a", 13), Row("b", 13)});
    Localization& loc = L::instance();
    loc.setLang(L::FR);
    int before = loc.scanCount();
    EXPECT_EQ(L::getText("b"), "b-9");
    EXPECT_EQ(L::getText("b"), "b-9");
    EXPECT_EQ(loc.scanCount(), before + 1);
    EXPECT_EQ(L::getText("missing"), "missing");
    EXPECT_EQ(L::getText("missing"), "missing");
    // One search for b plus two for the missing key, since a failed search leaves nothing to
    // reuse.
    EXPECT_EQ(loc.scanCount(), before + 3) << "a key not in the table is searched each time";
    EXPECT_EQ(L::getText("a"), "a-9");
    EXPECT_EQ(L::getText("b"), "b-9");
    // Finding a replaces the remembered row b, so b has to be searched again: two more.
    EXPECT_EQ(loc.scanCount(), before + 5);
}

// The remembered row is tried before the table and setDictionary does not clear it, so k still
// answers from the old rows. Finding other replaces it, and then k is absent from the new table
// and comes back as the key.
TEST_F(LocalizationTest, LastFoundRowAnswersAfterTheTableIsReplaced) {
    L::setDictionary(CsvTable{Row("k", 13)});
    L::instance().setLang(L::EN);
    EXPECT_EQ(L::getText("k"), "k-2");
    L::setDictionary(CsvTable{{"other", "x", "y"}});
    EXPECT_EQ(L::getText("k"), "k-2");
    EXPECT_EQ(L::getText("other"), "y");
    EXPECT_EQ(L::getText("k"), "k") << "once another row was found the old table is gone";
}

TEST_F(LocalizationTest, DictionaryFromResource) {
    // The comma that ends a row stands at the start of the next line, which keeps line breaks out
    // of the keys.
    WriteResource("table", "hello\tпривет\thello!\r\n,bye\tпока\tbye!\r\n");
    L::setDictionary("table");
    ASSERT_NE(L::dictionary(), nullptr);
    EXPECT_EQ(L::dictionary()->size(), 2u);
    WriteResource("language", "ru");
    L::setLanguage("language");
    EXPECT_EQ(L::getText("bye"), "пока");

    // A failed load clears the previous table instead of keeping it. The remembered row is that of
    // bye, so hello cannot be answered from there.
    L::setDictionary("no_such_table");
    EXPECT_EQ(L::dictionary(), nullptr);
    EXPECT_EQ(L::instance().find("hello"), nullptr);
    EXPECT_EQ(L::getText("hello"), "hello");
}

// A row matches when it exists, its key is equal including case, and it has a cell at the current
// language's column. The two-cell row fails on the last condition, as English needs index 2.
TEST_F(LocalizationTest, CheckFound) {
    Localization& loc = L::instance();
    loc.setLang(L::EN);
    CsvRow full = Row("k", 13);
    CsvRow two{"k", "ru"};
    EXPECT_TRUE(loc.checkFound(&full, "k"));
    EXPECT_FALSE(loc.checkFound(&full, "K"));
    EXPECT_FALSE(loc.checkFound(&two, "k"));
    EXPECT_FALSE(loc.checkFound(nullptr, "k"));
    // A negative column must be refused before it is used as an index.
    loc.setLang(-1);
    EXPECT_FALSE(loc.checkFound(&full, "k"));
}

TEST_F(LocalizationTest, LanguageIds) {
    const Localization& loc = L::instance();
    EXPECT_EQ(loc.getLangNameById(1), "РУС");
    EXPECT_EQ(loc.getLangNameById(2), "EN");
    EXPECT_EQ(loc.getLangNameById(11), "BR");
    EXPECT_EQ(loc.getLangNameById(13), "TW");
    EXPECT_EQ(loc.getLangNameById(0), "EN");
    EXPECT_EQ(loc.getLangNameById(14), "EN");
    EXPECT_EQ(loc.getLangNameById(-1), "EN");
    // Ids count from 1 and indexes from 0. Outside 1 to 13 the index is -1, whereas the name falls
    // back to EN, so callers have to check the index.
    for (int id = 1; id <= 13; ++id) EXPECT_EQ(loc.getLangIndexById(id), id - 1);
    EXPECT_EQ(loc.getLangIndexById(0), -1);
    EXPECT_EQ(loc.getLangIndexById(14), -1);
    EXPECT_EQ(L::langMap[0], "");
    // langMap is indexed by the column constants, with slot 0 standing for the key column.
    EXPECT_EQ(L::langMap[L::PO], "po");
    EXPECT_EQ(L::langMap[L::KR], "kr");
}

TEST(FillMarks, ReplacesEveryMarkOfTheListAndLeavesTheRest) {
    struct Case {
        const char* text;
        const char* expected;
    };
    const Case cases[] = {
        {"Buy the {car} for {price} coins?", "Buy the Saloon for 5 000 coins?"},
        {"{car}, {car}!", "Saloon, Saloon!"},  // every occurrence
        {"no marks here", "no marks here"},    // nothing to fill
        {"{n} stays: not in the list", "{n} stays: not in the list"},
        {"{price}{car}", "5 000Saloon"},  // side by side
    };
    // One list of marks serves every case, so a case may use both marks, one or none.
    for (const Case& c : cases)
        EXPECT_EQ(FillMarks(c.text, {{"{car}", "Saloon"}, {"{price}", "5 000"}}), c.expected)
            << c.text;
    // A value is not searched again, even when it holds a mark itself.
    EXPECT_EQ(FillMarks("{a} and {a}", {{"{a}", "{a}{a}"}}), "{a}{a} and {a}{a}");
}

}  // namespace
}  // namespace cs
