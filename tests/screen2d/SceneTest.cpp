// The flat screen component, its labels and the loading screen's tips.
#include <filesystem>

#include "Screen2DFixture.h"
#include "data/Localization.h"
#include "platform/io/Resources.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/TextMesh.h"
#include "progress/LevelsInfo.h"
#include "screen2d/LoadingScreenParking.h"
#include "screen2d/MAssets.h"
#include "screen2d/MButton.h"
#include "screen2d/MLabel.h"
#include "screen2d/MScene.h"
#include "screen2d/TimerParking.h"

namespace cs::test {
namespace {

class FlatScreen : public Screen2DFixture {
protected:
    // The text goes into the TextMesh before the MLabel joins it on the same object. The label
    // reads its text from there, so both must sit on one object.
    MLabel* Label(const std::string& name, const std::string& text, Transform* parent = nullptr) {
        GameObject* go = engine.scene().CreateGameObject(name, parent);
        go->AddComponent<TextMesh>()->text = text;
        return go->AddComponent<MLabel>();
    }
};

TEST_F(FlatScreen, FindsItsPartsByNameAndTakesTheStarRule) {
    // The screen is made before its parts, and they are not its children. It still finds them,
    // because all of them exist by the first frame.
    auto* screen = engine.scene().CreateGameObject("Screen")->AddComponent<MScene>();
    Label("Title", "Curbside");
    Sprite<MButton>("Play", 100, 100);
    LevelsInfo::UseStars = true;
    Frame();
    EXPECT_TRUE(MApplication::instance().useStars);
    ASSERT_TRUE(screen->getLabel("Title"));
    EXPECT_EQ(screen->getLabel("Title")->text(), "Curbside");
    EXPECT_TRUE(screen->getButton("Play"));
    // One object can answer several lookups by the same name, each for its own component type. A
    // name without the wanted component gives null instead of an error.
    EXPECT_TRUE(screen->getSprite("Play")) << "a button is a sprite too";
    EXPECT_FALSE(screen->getButton("Title")) << "the object has no button";
    EXPECT_FALSE(screen->getSlider("Play"));
    // This flag is static and the fixture resets only the application and the banner, so the test
    // clears it itself.
    LevelsInfo::UseStars = false;
}

TEST_F(FlatScreen, TheBannerIsDrawnOverTheBottomStripOnlyWithABanner) {
    Resources::SetRoots({std::string(CURBSIDE_GENERATED_DIR) + "/resources"});
    auto* screen = engine.scene().CreateGameObject("Screen")->AddComponent<MScene>();
    Frame();
    for (bool banner : {false, true}) {
        // Sets size and banner flag together and measures again, since the strip drawn below
        // depends on both.
        SetScreen(1080, 1920, banner);
        DrawList2D list;
        Overlay::Begin(&list, 1920);
        screen->OnOverlay();
        Overlay::End();
        ASSERT_EQ(list.batches().size(), banner ? 1u : 0u);
        if (!banner) continue;
        // The draw list is in screen pixels from the bottom: the strip of
        // banner height across the whole width, the one the view area leaves out.
        float top = 0, bottom = 1e9f, right = 0;
        // Finds the extent of everything drawn. The start values are chosen so that the first
        // vertex replaces them: bottom starts far above the screen, top and right at 0.
        for (const auto& vertex : list.vertices()) {
            top = std::max(top, vertex.position.y);
            bottom = std::min(bottom, vertex.position.y);
            right = std::max(right, vertex.position.x);
        }
        EXPECT_NEAR(bottom, 0, 0.5f);
        EXPECT_NEAR(top, 168.75f, 0.5f);
        EXPECT_NEAR(right, 1080, 0.5f);
    }
    // Loaded textures are kept in static storage, so they are dropped here to keep them out of the
    // next test.
    MAssets::ResetForTests();
}

// The label's x is 0.15 per character plus the parent's x plus 0.6. With the parent at 2, "25"
// lands at 0.3 + 2 + 0.6 = 2.9 and "250" at 3.05, one step of 0.15 further. Its y is left alone.
TEST_F(FlatScreen, LabelResizeMovesTheLabelOnlyWhenItsTextLengthChanges) {
    GameObject* icon = engine.scene().CreateGameObject("Icon");
    icon->transform().setPosition({2, 1, 0});
    MLabel* money = Label("Money", "", &icon->transform());
    money->gameObject().AddComponent<LabelResize>();
    money->setY(1.5f);
    Frame();
    EXPECT_NEAR(money->x(), 2, 1e-5) << "an empty text places nothing";
    money->setText("25");
    Frame();
    const float two = money->x();
    EXPECT_NEAR(two, 0.3f + 2 + 0.6f, 1e-5);
    money->setText("250");
    Frame();
    EXPECT_NEAR(money->x() - two, 0.15f, 1e-5);
    // Moves the label by hand and then swaps one three-character text for another. A component
    // that placed it on every text change would pull it back to 3.05.
    money->setX(9);
    money->setText("999");
    Frame();
    EXPECT_EQ(money->x(), 9) << "same length: it stays where it was put";
    EXPECT_NEAR(money->y(), 1.5f, 1e-5);
}

TEST_F(FlatScreen, LabelResizeCountsCharactersNotBytes) {
    // The emoji case tells code points from other counts: its text is 6 bytes and 4 UTF-16 units
    // but 3 characters, which gives x = 0.45 + 2.6 = 3.05.
    struct Case {
        const char* text;
        int characters;
    } cases[] = {
        {"ab", 2},
        {"\u0434\u0430", 2},        // Cyrillic, two bytes a letter
        {"\u95e8\u7968\u4ef7", 3},  // CJK, three bytes a character
        {"\U0001F697 1", 3},        // a four-byte emoji, a space, a digit
    };
    GameObject* icon = engine.scene().CreateGameObject("Icon");
    icon->transform().setPosition({2, 1, 0});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        MLabel* label = Label("Text", "", &icon->transform());
        label->gameObject().AddComponent<LabelResize>();
        // A frame with the empty text comes first, so that the text set next is a change of
        // length.
        Frame();
        label->setText(c.text);
        Frame();
        EXPECT_NEAR(label->x(), 0.15f * c.characters + 2 + 0.6f, 1e-5);
    }
}

TEST_F(FlatScreen, TheLoadingScreenTurnsItsTipsEveryFewSeconds) {
    Localization::Reset();
    GameObject* go = engine.scene().CreateGameObject("Loading");
    // The object stays inactive while its timer, label and tips are filled in, so that its first
    // showing already finds them all.
    go->SetActive(false);
    auto* loading = go->AddComponent<LoadingScreenParking>();
    auto* timer = go->AddComponent<TimerParking>();
    loading->timer = timer;
    loading->tipLabel = Label("Tip", "", &go->transform());
    loading->tips = {"tip_a", "tip_b", "tip_c"};
    loading->tipMilliseconds = 3000;
    go->SetActive(true);
    Frame();
    // Without a table the keys stand for the texts.
    EXPECT_EQ(loading->tipLabel->text(), "tip_a");
    // The extra 0.1 second keeps the check clear of the frame on which the tip turns.
    Seconds(3.1);
    EXPECT_EQ(loading->tipLabel->text(), "tip_b");
    // Now 9.1 seconds in, with turns at 3, 6 and 9: tip_b, tip_c, then tip_a again.
    Seconds(6);
    EXPECT_EQ(loading->tipLabel->text(), "tip_a") << "round again after the last";
    go->SetActive(false);
    go->SetActive(true);
    Frame();
    EXPECT_EQ(loading->tipLabel->text(), "tip_a") << "each showing starts at the first tip";
    // Hiding also has to restart the wait. The next turn comes 3 seconds after the new showing,
    // and it goes to the second tip.
    Seconds(3.1);
    EXPECT_EQ(loading->tipLabel->text(), "tip_b");
}

}  // namespace
}  // namespace cs::test
