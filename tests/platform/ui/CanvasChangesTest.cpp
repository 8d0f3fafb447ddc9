// What a change lays out again: only the canvas it is on, nothing when a
// value is set to what it already is, and of the labels only those whose
// text, size, rectangle or alignment changed. A graphic that only shows
// something else in its rectangle is filled again in place, and the canvas
// then draws exactly what a whole layout would.
#include <functional>
#include <optional>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace cs::test {
namespace {

// Every glyph a change below draws is in the font's atlas from the start: a
// grown atlas lays every canvas out again, rightly.
constexpr const char* kDigits = "0123456789:";

// Two canvases show whether a change stays where it was made: the HUD holds the fill, timer, title
// and group that the tests change, while the menu holds a single label.
class CanvasChanges : public UiFixture {
protected:
    Canvas* hud = nullptr;
    Canvas* menu = nullptr;
    Image* fill = nullptr;
    Text* timer = nullptr;
    Text* title = nullptr;
    RectTransform* titleRect = nullptr;
    Text* play = nullptr;
    CanvasGroup* group = nullptr;

    void SetUp() override {
        hud = MakeCanvas("Hud", 0, {800, 600});
        menu = MakeCanvas("Menu", 1, {800, 600});
        group = hud->gameObject().AddComponent<CanvasGroup>();
        fill = MakeBox("Fill", hud, {10, 10, 50, 50})->gameObject().AddComponent<Image>();
        // The fill amount matters only for this image type, so it is set before the amount.
        fill->setType(ImageType::Filled);
        fill->setFillAmount(0.5f);
        timer = Label("Timer", hud, {100, 10, 300, 40}, "00:59");
        titleRect = MakeBox("Title", hud, {100, 100, 300, 40});
        title = titleRect->gameObject().AddComponent<Text>();
        title->setText(kDigits);
        play = Label("Play", menu, {100, 300, 300, 40}, kDigits);
        play->setFontSize(title->fontSize() + 2);  // the size the title is changed to below
        // Two frames pass before a test counts anything, so that the first layout, and another
        // that a grown atlas would call for, are already behind it.
        Frame();
        Frame();
    }

    // Sets the text twice on purpose; the second one is what the label shows. The title is built
    // by hand in SetUp instead, because the tests also need its RectTransform.
    Text* Label(const char* name, Canvas* on, Rect r, const char* text) {
        auto* t = MakeBox(name, on, r)->gameObject().AddComponent<Text>();
        t->setText(kDigits);  // the atlas gets every digit at once
        t->setText(text);
        return t;
    }

    // One row of a test table: what names the row in a failure message, and apply runs the change
    // later, when the loop has read the counters.
    struct Change {
        const char* what;
        std::function<void()> apply;
    };
};

TEST_F(CanvasChanges, AChangeLaysOutOnlyTheCanvasItIsOn) {
    // The changes add up, each starting from what the one before left behind, so their order
    // matters. The fill is already empty when its object is hidden, yet hiding it must still lay
    // the HUD out.
    const Change changes[] = {
        {"a fill step", [&] { fill->setFillAmount(0.6f); }},
        {"a fill emptied", [&] { fill->setFillAmount(0); }},
        {"a label's text", [&] { timer->setText("00:58"); }},
        {"a label's colour", [&] { timer->setColor(Color(1, 0, 0, 1)); }},
        {"a rectangle",
         [&] {
             titleRect->setSizeDelta({320, 40});
         }},
        {"a label switched off", [&] { timer->setEnabled(false); }},
        {"an object hidden", [&] { fill->gameObject().SetActive(false); }},
        {"a canvas group", [&] { group->setAlpha(0.5f); }},
    };
    for (const Change& c : changes) {
        // Read afresh in each round, because the counters keep growing and only the difference of
        // one matters.
        const uint64_t hudLayouts = hud->layoutCount(), menuLayouts = menu->layoutCount();
        c.apply();
        Frame();
        EXPECT_EQ(hud->layoutCount(), hudLayouts + 1) << c.what;
        EXPECT_EQ(menu->layoutCount(), menuLayouts) << c.what;
    }
    const uint64_t hudLayouts = hud->layoutCount(), menuLayouts = menu->layoutCount();
    // The same check with the canvases' roles swapped, so that a HUD that is simply laid out every
    // time would not pass.
    play->setText("10:00");
    Frame();
    EXPECT_EQ(menu->layoutCount(), menuLayouts + 1);
    EXPECT_EQ(hud->layoutCount(), hudLayouts);
}

TEST_F(CanvasChanges, SettingWhatIsAlreadyThereMarksNothing) {
    // These rows must leave things as SetUp made them: 0.5, "00:59" and sorting order 1 repeat its
    // values. The move to 0.505 is the exception, too small to be drawn.
    const Change sames[] = {
        {"the same fill", [&] { fill->setFillAmount(0.5f); }},
        {"a fill move inside one visible step", [&] { fill->setFillAmount(0.505f); }},
        {"the same text", [&] { timer->setText("00:59"); }},
        {"the same font size", [&] { timer->setFontSize(timer->fontSize()); }},
        {"the same alignment", [&] { timer->setAlignment(timer->alignment()); }},
        {"the same colour", [&] { timer->setColor(timer->color()); }},
        {"the same size", [&] { titleRect->setSizeDelta(titleRect->sizeDelta()); }},
        {"the same alpha", [&] { group->setAlpha(group->alpha()); }},
        {"the same sorting order", [&] { menu->setSortingOrder(1); }},
        {"the same reference",
         [&] {
             hud->setReferenceResolution({800, 600});
         }},
        {"an object shown again that is shown", [&] { fill->gameObject().SetActive(true); }},
    };
    for (const Change& c : sames) {
        const uint64_t layouts = ui.layoutCount();
        c.apply();
        // Asked before the frame runs, since a layout may take the mark away. It looks at the HUD
        // only; for the menu's sorting order the layout count below is what tells.
        EXPECT_FALSE(hud->changed()) << c.what;
        Frame();
        EXPECT_EQ(ui.layoutCount(), layouts) << c.what;
    }
}

// A fill that creeps on by less than a visible step is not drawn again, so
// it must still be drawn full the moment it reaches 1, and empty at 0.
TEST_F(CanvasChanges, AFillCreepingToItsEndsIsDrawnAtThem) {
    // Each row starts from the one before, and drawn is what stays on screen. After 0.98, a move
    // to 0.985 is not drawn but 0.995 is. Distance alone does not decide: 0.02 to 0.015 is drawn
    // although it is no larger a move. The last step to 1 or 0 is always drawn, even from 0.9999
    // or 0.001.
    const struct {
        float set, drawn;
    } steps[] = {{0.98f, 0.98f}, {0.985f, 0.98f},  {0.995f, 0.995f}, {0.9999f, 0.995f}, {1.f, 1.f},
                 {0.02f, 0.02f}, {0.015f, 0.015f}, {0.012f, 0.015f}, {0.001f, 0.001f},  {0.f, 0.f}};
    for (const auto& s : steps) {
        fill->setFillAmount(s.set);
        Frame();
        EXPECT_FLOAT_EQ(fill->drawnFillAmount(), s.drawn) << "set to " << s.set;
    }
}

TEST_F(CanvasChanges, OnlyALabelThatChangedIsLaidOutAgain) {
    // The larger size is the one the menu's label has had since SetUp, so its digits are in the
    // atlas already. Otherwise a growing atlas could lay out the timer too and spoil the count.
    const Change changes[] = {
        {"its text", [&] { title->setText("10:00"); }},
        {"its size", [&] { title->setFontSize(title->fontSize() + 2); }},
        {"its alignment", [&] { title->setAlignment(TextAnchor::MiddleCenter); }},
        {"its rectangle",
         [&] {
             titleRect->setSizeDelta({340, 40});
         }},
    };
    for (const Change& c : changes) {
        const uint64_t titleLayouts = title->glyphLayoutCount();
        const uint64_t timerLayouts = timer->glyphLayoutCount();
        const uint64_t hudLayouts = hud->layoutCount();
        c.apply();
        Frame();
        // An assertion, because the glyph counts below prove nothing unless the canvas was really
        // laid out: the timer's would stay the same anyway.
        ASSERT_EQ(hud->layoutCount(), hudLayouts + 1) << c.what << ": the canvas is drawn again";
        EXPECT_EQ(title->glyphLayoutCount(), titleLayouts + 1) << c.what;
        EXPECT_EQ(timer->glyphLayoutCount(), timerLayouts) << c.what << ": kept as it was";
    }
}

// What a canvas draws, held as copies. The canvas reuses its own draw list in the next frame, so a
// reference to it would end up being compared with itself.
struct Drawn {
    std::vector<Vertex2D> vertices;
    std::vector<uint32_t> indices;
    std::vector<DrawBatch2D> batches;
};

Drawn DrawnBy(const Canvas& c) {
    return {c.drawList().vertices(), c.drawList().indices(), c.drawList().batches()};
}

// The size checks come before the loops because these index both lists by the wanted length. A
// failed one leaves only this function, and the calling test goes on with its next case.
void ExpectSame(const Drawn& got, const Drawn& want, const char* what) {
    ASSERT_EQ(got.vertices.size(), want.vertices.size()) << what;
    for (size_t i = 0; i < want.vertices.size(); ++i) {
        const Vertex2D &a = got.vertices[i], &b = want.vertices[i];
        EXPECT_TRUE(a.position == b.position && a.uv == b.uv && a.color == b.color)
            << what << ": vertex " << i;
    }
    EXPECT_EQ(got.indices, want.indices) << what;
    ASSERT_EQ(got.batches.size(), want.batches.size()) << what;
    for (size_t i = 0; i < want.batches.size(); ++i) {
        EXPECT_EQ(got.batches[i].texture, want.batches[i].texture) << what << ": batch " << i;
        EXPECT_EQ(got.batches[i].firstIndex, want.batches[i].firstIndex) << what;
        EXPECT_EQ(got.batches[i].indexCount, want.batches[i].indexCount) << what;
    }
}

TEST_F(CanvasChanges, AGraphicFilledAgainInPlaceDrawsWhatAWholeLayoutDraws) {
    // The timer turned a little, so its refilled glyphs go through the turn too.
    timer->transform().setLocalRotation(math::AngleAxis(10.f, Vector3(0, 0, 1)));
    // Lays the turn out now, so that it is not counted as part of the first case.
    Frame();
    // In place works while the number of glyphs stays the same: "00:59" and "01:23" both have
    // five, but "101:23" has six. The cases build on each other, so "99:99" in the last one starts
    // from those six.
    const struct {
        Change change;
        std::optional<bool> inPlace;  // nullopt: either way, as its shape comes out
    } cases[] = {
        {{"the same number of digits", [&] { timer->setText("01:23"); }}, true},
        {{"a colour", [&] { timer->setColor(Color(1, 0.5f, 0, 1)); }}, true},
        {{"a button's tint", [&] { fill->setStateTint(Color(0.5f, 0.5f, 0.5f, 1)); }}, true},
        {{"more digits", [&] { timer->setText("101:23"); }}, false},
        {{"no text at all", [&] { title->setText(""); }}, false},
        {{"a fill step", [&] { fill->setFillAmount(0.8f); }}, std::nullopt},
        {{"a fill emptied", [&] { fill->setFillAmount(0); }}, std::nullopt},
        {{"two at once",
          [&] {
              timer->setText("99:99");
              fill->setColor(Color(0, 1, 0, 1));
          }},
         std::nullopt},
    };
    for (const auto& c : cases) {
        const uint64_t builds = hud->buildCount();
        c.change.apply();
        Frame();
        // Tests whether an expectation is given, not whether it is true; a row with false is
        // checked as well.
        if (c.inPlace) {
            // An unchanged build count means that the canvas was refilled in place.
            EXPECT_EQ(hud->buildCount() == builds, *c.inPlace) << c.change.what;
        }
        const Drawn refilled = DrawnBy(*hud);
        // Nothing else changes between the two frames, so the forced layout shows the same state
        // and serves as the reference for the refilled one.
        hud->MarkChanged();
        Frame();
        ExpectSame(refilled, DrawnBy(*hud), c.change.what);
    }
}

}  // namespace
}  // namespace cs::test
