// Every text button of the game's scenes, laid out in each of the thirteen
// languages with the game's own fonts as its label draws it (shrunk to fit
// its rectangle): the text must stay on the button's face, clear of the rim,
// the lip below and the round ends, never spill past them. And the garage's
// lines that the code fills, at their longest, in every language.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../data_readers/LocaKeyCheck.h"
#include "../data_readers/SceneTexts.h"
#include "data/CSVReader.h"
#include "data/CarsInfo.h"
#include "data/Localization.h"
#include "frontend/GarageParking.h"
#include "platform/render/Font.h"

namespace cs::test {
namespace {

using nlohmann::json;

struct ButtonLabel {
    std::string where;
    Vector2 face{0,
                 0};  // the button's face: its rectangle less rim, lip and round ends; 0: no button
    Vector2 box;      // the label's own rectangle, which its text shrinks to fit
    std::string key, text;
    int fontSize = 14, minFontSize = 10;
    bool bold = false, wrap = true;
};

// The face of the game's raised button pictures (tools/assetgen, 160 pixels
// square, nine-sliced with 44-pixel corners): 10 pixels of rim at each side, 8
// above, 28 of rim, lip and shadow below, and half the 28-pixel round end kept
// clear. Corners shrink with a button smaller than two of them.
Vector2 FaceOf(Vector2 button) {
    const float corner = std::min({1.f, button.x / 88.f, button.y / 88.f});
    return Vector2(button.x - 2 * (10 + 14) * corner, button.y - (8 + 28) * corner);
}

void Walk(const json& object, const std::string& file, const std::string& parentPath,
          Vector2 parentSize, const Vector2* face, std::vector<ButtonLabel>& out) {
    if (!object.is_object() || object.contains("template")) return;
    const std::string path = parentPath + "/" + object.value("name", "?");
    const Vector2 size = SizeIn(object, parentSize);
    Vector2 ownFace;
    if (const json* image = ComponentOf(object, "Image");
        image && ComponentOf(object, "Button") &&
        image->value("sprite", "").rfind("ui/button_", 0) == 0) {
        ownFace = FaceOf(size);
        face = &ownFace;
    }
    if (const json* text = ComponentOf(object, "Text")) {
        ButtonLabel label;
        label.where = file + ": " + path;
        if (face) label.face = *face;
        label.box = size;
        label.text = text->value("text", "");
        if (const json* loca = ComponentOf(object, "LocaLabel"))
            label.key = loca->value("textKey", "");
        label.fontSize = text->value("fontSize", label.fontSize);
        label.minFontSize = text->value("minFontSize", label.minFontSize);
        label.bold = text->value("bold", label.bold);
        label.wrap = text->value("wrap", label.wrap);
        out.push_back(label);
    }
    if (auto children = object.find("children"); children != object.end() && children->is_array())
        for (const json& child : *children) Walk(child, file, path, size, face, out);
}

class ButtonTextFitTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        regular = Font::FromFiles(Font::DefaultFiles(false));
        bold = Font::FromFiles(Font::DefaultFiles(true));
        Localization::setDictionary("xml/localisation");
        cars = CarsInfo().cars();
    }
    static void TearDownTestSuite() {
        regular.reset();
        bold.reset();
        Localization::Reset();
    }
    void SetUp() override {
        ASSERT_NE(regular, nullptr);
        ASSERT_NE(bold, nullptr);
        ASSERT_TRUE(Localization::dictionary());
        ASSERT_FALSE(cars.empty());
    }
    void TearDown() override { Localization::instance().setLang(Localization::EN); }

    // The size the text takes as its label draws it: shrunk to fit the box.
    static Vector2 Drawn(const std::string& text, const ButtonLabel& label) {
        Font& font = label.bold ? *bold : *regular;
        const int size =
            font.FitSize(text, label.fontSize, label.minFontSize, label.box, label.wrap);
        std::vector<GlyphQuad> quads;
        return font.Layout(text, size, label.box, TextAnchor::MiddleCenter, label.wrap, quads);
    }

    static inline std::shared_ptr<Font> regular, bold;
    static inline std::vector<CarInfo> cars;
};

// The labels of the main menu and level scenes and of the templates their
// screens are made of.
std::vector<ButtonLabel> MenuLabels() {
    std::vector<ButtonLabel> labels;
    for (const SceneFile& file : ReadSceneFiles(CURBSIDE_ASSET_DIR)) {
        if (file.name != "scenes/MainMenu.json" && file.name != "scenes/Level1.json" &&
            file.name.rfind("templates/", 0) != 0)
            continue;
        EXPECT_FALSE(file.json.is_discarded()) << file.name;
        const Vector2 none(0, 0);
        if (auto objects = file.json.find("objects"); objects != file.json.end())
            for (const json& o : *objects) Walk(o, file.name, "", none, nullptr, labels);
        else
            Walk(file.json, file.name, "", none, nullptr, labels);
    }
    return labels;
}

TEST_F(ButtonTextFitTest, EveryMenuButtonsTextStaysOnItsFaceInEveryLanguage) {
    std::vector<ButtonLabel> labels = MenuLabels();
    std::erase_if(labels, [](const ButtonLabel& l) { return l.face.x == 0; });
    EXPECT_GE(labels.size(), 20u) << "the menus' buttons were not all found";

    for (const ButtonLabel& label : labels) {
        SCOPED_TRACE(label.where);
        ASSERT_GT(label.face.x, 0);
        ASSERT_GT(label.face.y, 0);
        for (int lang = 1; lang <= 13; ++lang) {
            Localization::instance().setLang(lang);
            const std::string text =
                label.key.empty() ? label.text : Localization::getText(label.key);
            if (text.empty()) continue;
            const Vector2 drawn = Drawn(text, label);
            EXPECT_LE(drawn.x, label.face.x)
                << Localization::langMap[static_cast<size_t>(lang)] << ": '" << text << "' is "
                << drawn.x << " wide on a face of " << label.face.x;
            EXPECT_LE(drawn.y, label.face.y)
                << Localization::langMap[static_cast<size_t>(lang)] << ": '" << text << "' is "
                << drawn.y << " high on a face of " << label.face.y;
        }
    }
}

// The garage's lines the code fills, at their longest: the most coins a
// car can lack, and the question with each car's name and price.
TEST_F(ButtonTextFitTest, TheGaragesMissingCoinsAndPurchaseQuestionFitInEveryLanguage) {
    const std::vector<ButtonLabel> labels = MenuLabels();
    const auto find = [&](const std::string& path) -> const ButtonLabel* {
        for (const ButtonLabel& l : labels)
            if (l.where == "scenes/MainMenu.json: " + path) return &l;
        return nullptr;
    };
    const ButtonLabel* needed = find("/Canvas/TutorialPanel/GaragePanel/Info/MoneyNeeded");
    const ButtonLabel* question = find("/Canvas/TutorialPanel/BuyPanel/Box/BuyQuestion");
    ASSERT_TRUE(needed && question);
    int dearest = 0;
    for (const CarInfo& car : cars) dearest = std::max(dearest, car.price);
    for (int lang = 1; lang <= 13; ++lang) {
        Localization::instance().setLang(lang);
        const char* code = Localization::langMap[static_cast<size_t>(lang)].c_str();
        std::vector<std::pair<const ButtonLabel*, std::string>> texts = {
            {needed, GarageParking::MoneyNeededText(1)},
            {needed, GarageParking::MoneyNeededText(dearest + 1)}};
        for (const CarInfo& car : cars)
            texts.push_back({question, GarageParking::BuyQuestionText(
                                           Localization::getText(car.nameKey), car.price)});
        for (const auto& [label, text] : texts) {
            Font& font = label->bold ? *bold : *regular;
            const int size =
                font.FitSize(text, label->fontSize, label->minFontSize, label->box, label->wrap);
            EXPECT_TRUE(font.Fits(text, size, label->box, label->wrap))
                << code << ": '" << text << "' does not fit " << label->where;
        }
    }
}

}  // namespace
}  // namespace cs::test
