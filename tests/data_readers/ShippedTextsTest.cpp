// The shipped texts as the player sees them: every language's column of the
// translation table draws with the game's own fonts, and every label of the
// scene files fits its text in every language without cutting a word.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "SceneTexts.h"
#include "data/CSVReader.h"
#include "data/Localization.h"
#include "platform/io/Resources.h"
#include "platform/render/Font.h"

namespace cs {
namespace {
using L = Localization;

class ShippedTextsTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        Resources::SetRoots({CURBSIDE_ASSET_DIR "/resources", CURBSIDE_GENERATED_DIR "/resources"});
        regular = Font::FromFiles(Font::DefaultFiles(false));
        bold = Font::FromFiles(Font::DefaultFiles(true));
        CSVReader reader("xml/localisation");
        if (reader.data()) table = *reader.data();
        Resources::SetRoots({});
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
    static const CsvRow* Row(const std::string& key) {
        for (const CsvRow& row : table)
            if (!row.empty() && row[0] == key) return &row;
        return nullptr;
    }
    static inline std::shared_ptr<Font> regular, bold;
    static inline CsvTable table;
};

TEST_F(ShippedTextsTest, TheGameDrawsWithItsOwnSmallFontFiles) {
    Resources::SetRoots({CURBSIDE_ASSET_DIR "/resources", CURBSIDE_GENERATED_DIR "/resources"});
    for (bool isBold : {false, true}) {
        const std::vector<std::string> files = Font::DefaultFiles(isBold);
        ASSERT_EQ(files.size(), 2u);  // Latin and Cyrillic, then CJK and Hangul
        for (const std::string& file : files) {
            EXPECT_EQ(file.rfind(CURBSIDE_GENERATED_DIR "/resources/fonts/", 0), 0u) << file;
            // A phone carries the same files: a subset, not a whole CJK font.
            EXPECT_LT(std::filesystem::file_size(file), 512u * 1024) << file;
        }
    }
    Resources::SetRoots({});
}

TEST_F(ShippedTextsTest, EveryLanguageDrawsWithNoMissingGlyph) {
    for (int column = 1; column < 14; ++column) {
        SCOPED_TRACE("language " + std::string(L::langMap[column]));
        for (Font* font : {regular.get(), bold.get()}) {
            for (const CsvRow& row : table) {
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
    const std::vector<test::SceneLabel> labels =
        test::CollectLabels(test::ReadSceneFiles(CURBSIDE_ASSET_DIR));
    bool sawHealth = false, sawHint = false;
    for (const test::SceneLabel& label : labels) {
        if (label.key.empty()) continue;
        const CsvRow* row = Row(label.key);
        ASSERT_NE(row, nullptr) << label.where;
        ASSERT_GT(label.box.x, 0) << label.where << ": no size worked out";
        ASSERT_GT(label.box.y, 0) << label.where << ": no size worked out";
        sawHealth |= label.key == "health";
        sawHint |= label.key == "park_here";
        Font& font = label.bold ? *bold : *regular;
        for (int column = 1; column < static_cast<int>(row->size()); ++column) {
            const std::string& text = (*row)[column];
            const int size =
                font.FitSize(text, label.fontSize, label.minFontSize, label.box, label.wrap);
            EXPECT_TRUE(font.Fits(text, size, label.box, label.wrap))
                << label.where << " in " << L::langMap[column] << ": '" << text << "' does not fit "
                << label.box.x << "x" << label.box.y << " at size " << size;
        }
    }
    EXPECT_TRUE(sawHealth && sawHint) << "the level HUD's labels were not found";
}

TEST_F(ShippedTextsTest, EveryLabelWithWordsTakesItsTextFromTheTable) {
    const std::vector<std::string> problems =
        test::CheckUntranslatedTexts(test::ReadSceneFiles(CURBSIDE_ASSET_DIR));
    EXPECT_TRUE(problems.empty()) << testing::PrintToString(problems);
}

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
