/*
 * Checks the translation table the game ships: its file, the shape of its rows, sample texts read
 * through Localization, and the label keys the scenes use. Tests of the raw rows read them with
 * Table(), while the lookup test goes through the shared Localization instance. The last test
 * feeds the key checker a small faulty table to prove that it reports what it should.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "LocaKeyCheck.h"
#include "data/CSVReader.h"
#include "data/Localization.h"
#include "platform/io/Resources.h"

namespace cs {
namespace {
namespace fs = std::filesystem;
using L = Localization;

// Localization is shared by the whole process, so it is reset on both sides of a test to keep a
// dictionary or language from leaking into the next one.
class ShippedTableTest : public testing::Test {
protected:
    void SetUp() override { L::Reset(); }
    void TearDown() override { L::Reset(); }
    // Returns a copy because the reader dies with this call. An unreadable file gives an empty
    // table, which the row count check then catches.
    static CsvTable Table() {
        CSVReader reader("xml/localisation");
        return reader.data() ? *reader.data() : CsvTable{};
    }
};

TEST_F(ShippedTableTest, ResourcePathResolvesToExactlyOneFile) {
    int found = 0;
    for (const char* ext : {".txt", ".csv", ".xml"})
        found +=
            fs::exists(CURBSIDE_ASSET_DIR "/resources/xml/localisation" + std::string(ext)) ? 1 : 0;
    EXPECT_EQ(found, 1);
}

TEST_F(ShippedTableTest, EveryRowHasAKeyAndThirteenTexts) {
    CsvTable table = Table();
    ASSERT_GT(table.size(), 40u);
    std::set<std::string> keys;
    for (size_t r = 0; r < table.size(); ++r) {
        const CsvRow& row = table[r];
        // The trace is built before the size is asserted, so it must cope with a row that has no
        // cells.
        SCOPED_TRACE("row " + std::to_string(r) + " '" + (row.empty() ? "" : row[0]) + "'");
        // One key and thirteen texts. The assertion also guards row[0] below.
        ASSERT_EQ(row.size(), 14u);
        for (const std::string& cell : row) {
            EXPECT_FALSE(cell.empty());
            EXPECT_EQ(cell.find_first_of("\r\n\t"), std::string::npos);
        }
        EXPECT_TRUE(keys.insert(row[0]).second) << "a second row with this key would never answer";
    }
}

TEST_F(ShippedTableTest, LanguageResourceLetsTheDeviceChoose) {
    EXPECT_EQ(Resources::LoadText("language"), "multi");
}

TEST_F(ShippedTableTest, TextsAnswerInEachLanguage) {
    L::setDictionary("xml/localisation");
    struct Case {
        int column;
        const char* key;
        const char* text;
    } cases[] = {
        {L::EN, "play", "Play"},
        {L::RU, "play", "Играть"},
        {L::DE, "settings", "Einstellungen"},
        {L::BR, "levels", "Fases"},
        {L::PO, "brake", "Travão"},
        {L::CN, "settings", "设置"},
        {L::TW, "settings", "設定"},
        {L::JP, "yes", "はい"},
        {L::KR, "no", "아니요"},
        {L::EN, "your_rating", "Your Rating:"},
        {L::EN, "loading", "Loading..."},
    };
    for (const Case& c : cases) {
        L::instance().setLang(c.column);
        EXPECT_EQ(L::getText(c.key), c.text) << c.key << " in column " << c.column;
    }
}

TEST_F(ShippedTableTest, EveryLabelKeyOfTheShippedScenesIsTranslated) {
    std::vector<std::string> problems = test::CheckLocaKeys(CURBSIDE_ASSET_DIR, Table());
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
}

TEST_F(ShippedTableTest, KeyCheckReportsEveryBadLabel) {
    // Two rows are faulty, one with 3 cells and one with column 5 empty; `play` is complete and
    // must cause no report.
    CsvRow half{"half", "ru", "en"};
    CsvRow blank(14, "t");
    blank[0] = "blank";
    blank[5] = "";
    CsvRow play(14, "t");
    play[0] = "play";
    std::vector<std::string> problems = test::CheckLocaKeys(
        CURBSIDE_TEST_DATA_DIR "/localisation/key_check", CsvTable{play, half, blank});
    // The order of the reports is left open, but an extra or missing one fails.
    EXPECT_THAT(problems, testing::UnorderedElementsAre(
                              "scenes/Menu.json: key 'missing' has no row in the table",
                              "templates/ui/Panel.json: key 'half' has 3 cells, not 14",
                              "templates/ui/Panel.json: key 'blank' has an empty text in column 5",
                              "templates/ui/Panel.json: a LocaLabel has no textKey"));
}

}  // namespace
}  // namespace cs
