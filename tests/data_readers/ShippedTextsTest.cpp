// The shipped texts as the player sees them: every language's column of the
// translation table draws with the game's own fonts, and every label of the
// scene files fits its text in every language without cutting a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>

#include "SceneTexts.h"
#include "data/CSVReader.h"
#include "data/Localization.h"
#include "platform/render/Font.h"

namespace cs {
namespace {
using L = Localization;

// Loads the two fonts and the table once for the whole suite and shares them through static
// members. The assertions in SetUp run before each test and stop it from using a font or table
// that failed to load.
class ShippedTextsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        regular = Font::FromFiles(Font::DefaultFiles(false));
        bold = Font::FromFiles(Font::DefaultFiles(true));
        CSVReader reader("xml/localisation");
        // Copied, since the reader and its rows are gone when this function returns.
        if (reader.data()) table = *reader.data();
    }
    static void TearDownTestSuite() {
        regular.reset();
        bold.reset();
    }
    void SetUp() override {
        ASSERT_NE(regular, nullptr);
        ASSERT_NE(bold, nullptr);
        ASSERT_GT(table.size(), 40u);
    }
    // Finds the first row with this key, or null. The pointer leads into the shared table, so it
    // stays good as long as no test changes the table.
    static const CsvRow* Row(const std::string& key) {
        for (const CsvRow& row : table)
            if (!row.empty() && row[0] == key) return &row;
        return nullptr;
    }
    static inline std::shared_ptr<Font> regular, bold;
    static inline CsvTable table;
};

TEST_F(ShippedTextsTest, TheGameDrawsWithItsOwnSmallFontFiles) {
    for (bool isBold : {false, true}) {
        const std::vector<std::string> files = Font::DefaultFiles(isBold);
        ASSERT_EQ(files.size(), 2u);  // Latin and Cyrillic, then CJK and Hangul
        for (const std::string& file : files) {
            // Searching backwards from position 0 can match at the very start alone, so this asks
            // whether the path begins with the generated font directory.
            EXPECT_EQ(file.rfind(CURBSIDE_GENERATED_DIR "/resources/fonts/", 0), 0u) << file;
            // A phone carries the same files: a subset, not a whole CJK font.
            EXPECT_LT(std::filesystem::file_size(file), 512u * 1024) << file;
        }
    }
}

TEST_F(ShippedTextsTest, EveryLanguageDrawsWithNoMissingGlyph) {
    // Column 0 holds the key; the thirteen languages are columns 1 to 13, and langMap is indexed
    // by the same numbers.
    for (int column = 1; column < 14; ++column) {
        SCOPED_TRACE("language " + std::string(L::langMap[column]));
        for (Font* font : {regular.get(), bold.get()}) {
            for (const CsvRow& row : table) {
                // Guards the index below; a row that is too short is reported by the table's own
                // test, which demands 14 cells.
                if (row.size() <= static_cast<size_t>(column)) continue;
                const std::string& text = row[column];
                std::vector<GlyphQuad> quads;
                font->Layout(text, 24, {0, 0}, TextAnchor::UpperLeft, false, quads);
                EXPECT_FALSE(quads.empty()) << row[0];
                EXPECT_EQ(font->CountMissingGlyphs(text), 0) << row[0] << ": '" << text << "'";
            }
        }
    }
    // The check sees a box: the subset holds no character that no text uses.
    EXPECT_EQ(regular->CountMissingGlyphs("\xE9\xBE\x98"), 1);  // U+9F98
}

TEST_F(ShippedTextsTest, EveryLabelFitsItsTextInEveryLanguageWithoutCuttingAWord) {
    // Labels the game's code fills from the table, with the keys it uses.
    const std::map<std::string, std::vector<std::string>> filledByCode = {
        {"scenes/Level1.json: /HUD/EndPanel/Window/Title",
         {"level_complete", "level_failed", "time_up", "car_wrecked"}},
        {"scenes/Level1.json: /HUD/EndPanel/Window/Details/Stars/Goal3", {"star_no_hits_time"}},
        {"scenes/Level1.json: /HUD/GamePanel/AlignImg/Label",
         {"align", "park_forward", "park_back", "park_too_left", "park_too_right",
          "park_straighten"}},
        {"scenes/Level1.json: /HUD/GamePanel/IntroHint/Label",
         {"intro_drive", "intro_steer", "intro_park"}},
        {"scenes/MainMenu.json: /Canvas/SettingsPanel/Window/SensorsButton/Label",
         {"parking_sensors_auto", "parking_sensors_on", "parking_sensors_off"}},
        {"scenes/MainMenu.json: /Canvas/SettingsPanel/Window/IntroButton/Label",
         {"intro_hints_on", "intro_hints_off"}},
        {"scenes/MainMenu.json: /Canvas/InitPanel/Window/Notify",
         {"loading", "no_internet", "low_energy"}},
    };
    const std::vector<test::SceneLabel> labels =
        test::CollectLabels(test::ReadSceneFiles(CURBSIDE_ASSET_DIR));
    // Holds label keys and label paths together, so the two checks at the end can ask for either
    // kind.
    std::set<std::string> seen;
    for (const test::SceneLabel& label : labels) {
        std::vector<std::string> keys;
        // A label can have a key of its own and also be filled by code; then the texts of both
        // sources must fit.
        if (!label.key.empty()) keys.push_back(label.key);
        if (auto it = filledByCode.find(label.where); it != filledByCode.end()) {
            keys.insert(keys.end(), it->second.begin(), it->second.end());
            seen.insert(label.where);
        }
        // Labels with no table text are passed over before the size assertions, so a missing size
        // matters just where there is something to fit.
        if (keys.empty()) continue;
        // A box not above 0 means the files did not fix the size, and a fit against it would say
        // nothing about the label.
        ASSERT_GT(label.box.x, 0) << label.where << ": no size worked out";
        ASSERT_GT(label.box.y, 0) << label.where << ": no size worked out";
        seen.insert(label.key);
        Font& font = label.bold ? *bold : *regular;
        for (const std::string& key : keys) {
            const CsvRow* row = Row(key);
            ASSERT_NE(row, nullptr) << label.where << ": " << key;
            // Runs to the row's real length, so a short row is not read past its end.
            for (int column = 1; column < static_cast<int>(row->size()); ++column) {
                std::string text = (*row)[column];
                // Measures a typical value instead of the placeholder: "{time}" is 6 characters
                // long and becomes the 5 of "01:30".
                if (const size_t at = text.find("{time}"); at != std::string::npos)
                    text.replace(at, 6, "01:30");
                // FitSize picks a size from the label's normal and minimum sizes, and Fits then
                // judges that size with the same box and wrap setting. A text that is still too
                // big at the chosen size therefore fails here.
                const int size =
                    font.FitSize(text, label.fontSize, label.minFontSize, label.box, label.wrap);
                EXPECT_TRUE(font.Fits(text, size, label.box, label.wrap))
                    << label.where << " in " << L::langMap[column] << ": '" << text
                    << "' does not fit " << label.box.x << "x" << label.box.y << " at size "
                    << size;
            }
        }
    }
    // Without these two checks the loop could pass by finding no labels at all. They also catch a
    // path in filledByCode that no longer matches an object after a rename, whose keys would
    // otherwise go unmeasured.
    for (const char* expected : {"health", "park_here"})
        EXPECT_TRUE(seen.count(expected)) << "the level HUD's label '" << expected << "'";
    for (const auto& [where, keys] : filledByCode) EXPECT_TRUE(seen.count(where)) << where;
}

TEST_F(ShippedTextsTest, EveryLabelWithWordsTakesItsTextFromTheTable) {
    const std::vector<std::string> problems =
        test::CheckUntranslatedTexts(test::ReadSceneFiles(CURBSIDE_ASSET_DIR));
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
}

// Runs the check on small test files where the answer is known. The whole vector is compared, so
// order counts and an extra report fails. The Cyrillic caption shows that letters outside ASCII
// count as words too.
TEST_F(ShippedTextsTest, TheTextCheckReportsLabelsWithWordsAndNoKey) {
    const std::vector<std::string> expected{
        "scenes/Hud.json: /Canvas/Title shows 'Start driving' with no LocaLabel",
        "templates/ui/Card.json: /Card/Caption shows 'Карта' with no LocaLabel"};
    EXPECT_EQ(test::CheckUntranslatedTexts(
                  test::ReadSceneFiles(CURBSIDE_TEST_DATA_DIR "/localisation/text_check")),
              expected);
}

}  // namespace
}  // namespace cs
