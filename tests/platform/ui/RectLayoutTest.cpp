/*
 * Checks how anchors, pivot, position and size become screen rectangles, and when a canvas is laid
 * out again. Canvas units are multiplied by a scale factor taken from the screen and reference
 * sizes, and nested rectangles are resolved from parent to child. The expected rectangles are
 * compared both with screenRect and with the vertices in the canvas's draw list, so that placement
 * and drawing cannot drift apart. Other tests watch layoutCount across frames to tell a skipped
 * layout from a repeated one.
 */
#include "UiFixture.h"
#include "platform/ui/Image.h"

namespace cs::test {
namespace {

struct AnchorCase {
    const char* name;
    // The size is added to the span between the anchors: with anchors 0 and 1 on an 800 wide
    // canvas, -20 gives 780. Where the two anchors are equal it is the size itself.
    Vector2 anchorMin, anchorMax, pivot, position, size;
    // The top-right case worked out: the pivot lies at (800 - 10, 600 - 10) = (790, 590) and is
    // the rectangle's own top-right corner, so the bottom-left is (790 - 100, 590 - 50) = (690,
    // 540).
    Rect at800x600;    // reference resolution: scale 1
    Rect at1600x1200;  // scale 2
};

const AnchorCase kAnchorCases[] = {
    {"stretch with margins",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {0, 0},
     {-20, -20},
     {10, 10, 780, 580},
     {20, 20, 1560, 1160}},
    {"stretch shifted",
     {0, 0},
     {1, 1},
     {0.5f, 0.5f},
     {5, -5},
     {0, 0},
     {5, -5, 800, 600},
     {10, -10, 1600, 1200}},
    {"top-right corner",
     {1, 1},
     {1, 1},
     {1, 1},
     {-10, -10},
     {100, 50},
     {690, 540, 100, 50},
     {1380, 1080, 200, 100}},
    {"bottom-left corner",
     {0, 0},
     {0, 0},
     {0, 0},
     {5, 5},
     {50, 50},
     {5, 5, 50, 50},
     {10, 10, 100, 100}},
    {"top-left, pivot at centre",
     {0, 1},
     {0, 1},
     {0.5f, 0.5f},
     {60, -40},
     {100, 60},
     {10, 530, 100, 60},
     {20, 1060, 200, 120}},
    {"centred",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0, 0},
     {200, 100},
     {300, 250, 200, 100},
     {600, 500, 400, 200}},
    {"centred, offset",
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {0.5f, 0.5f},
     {-50, 20},
     {200, 100},
     {250, 270, 200, 100},
     {500, 540, 400, 200}},
    {"bottom strip",
     {0, 0},
     {1, 0},
     {0.5f, 0},
     {0, 0},
     {0, 80},
     {0, 0, 800, 80},
     {0, 0, 1600, 160}},
};

class RectLayout : public UiFixture {};

TEST_F(RectLayout, AnchorsPivotAndSizeDeltaAtTwoScreenSizes) {
    // Both screen sizes keep the 4:3 shape of the reference, so width and height give the same
    // ratio and the match of 0.5 does not alter the scale.
    Canvas* canvas = MakeCanvas("Canvas", 0, {800, 600}, 0.5f);
    std::vector<RectTransform*> rects;
    for (const auto& c : kAnchorCases) {
        rects.push_back(
            MakeRect(c.name, canvas, c.anchorMin, c.anchorMax, c.pivot, c.position, c.size));
        // Each image draws one quad. The quads follow creation order, which the 4 * i indexing
        // below relies on.
        rects.back()->gameObject().AddComponent<Image>();
    }
    for (int pass = 0; pass < 2; ++pass) {
        Screen::SetSize(pass == 0 ? 800 : 1600, pass == 0 ? 600 : 1200);
        // The same canvas serves both passes, so the second one also shows that a changed screen
        // size alone brings a new layout.
        Frame();
        const float scale = pass == 0 ? 1.f : 2.f;
        EXPECT_FLOAT_EQ(canvas->scaleFactor(), scale);
        // The canvas root reports its size in canvas units.
        EXPECT_EQ(canvas->GetComponent<RectTransform>()->sizeDelta(), Vector2(800, 600));
        const auto& verts = canvas->drawList().vertices();
        // Stops the test on a mismatch, because the loop below indexes the vertices without a
        // check.
        ASSERT_EQ(verts.size(), 4 * rects.size());
        for (size_t i = 0; i < rects.size(); ++i) {
            SCOPED_TRACE(kAnchorCases[i].name +
                         std::string(pass == 0 ? " at 800x600" : " at 1600x1200"));
            const Rect want = pass == 0 ? kAnchorCases[i].at800x600 : kAnchorCases[i].at1600x1200;
            ExpectRect(rects[i]->screenRect(), want);
            // The drawn quad is where screenRect says.
            ExpectRect(Rect{verts[4 * i].position.x, verts[4 * i].position.y,
                            verts[4 * i + 2].position.x - verts[4 * i].position.x,
                            verts[4 * i + 2].position.y - verts[4 * i].position.y},
                       want);
        }
    }
}

TEST_F(RectLayout, NestedRectsFollowTheirParent) {
    Canvas* canvas = MakeCanvas("Canvas", 0, {400, 300});  // 800x600: scale 2
    RectTransform* panel =
        MakeRect("Panel", canvas, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20});
    RectTransform* leftHalf =
        MakeRect("Left", panel, {0, 0}, {0.5f, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    RectTransform* badge = MakeRect("Badge", leftHalf, {1, 1}, {1, 1}, {1, 1}, {0, 0}, {30, 10});
    // No frame has run yet: screenRect gives the right answer straight after the rectangles are
    // made. The panel is 400 - 20 = 380 units wide, which is 760 pixels at scale 2.
    ExpectRect(panel->screenRect(), {20, 20, 760, 560});
    ExpectRect(leftHalf->screenRect(), {20, 20, 380, 560});
    // The badge hangs from the top-right corner of the left half, (20 + 380, 20 + 560) = (400,
    // 580), and is 60x20 pixels, so it starts at (340, 560).
    ExpectRect(badge->screenRect(), {340, 560, 60, 20});
}

TEST(CanvasScale, ReferenceResolutionMatchesWidthOrHeight) {
    struct Case {
        Vector2 screen, reference;
        // A match of 0 takes the width ratio and 1 the height ratio. Between them the ratios are
        // blended as powers: 2 and 1 at 0.5 give the square root of 2, where a plain average would
        // give 1.5.
        float match, scale;
    } cases[] = {
        {{1600, 600}, {800, 600}, 0, 2},
        {{1600, 600}, {800, 600}, 1, 1},
        {{1600, 600}, {800, 600}, 0.5f, 1.41421356f},
        {{1280, 720}, {1280, 720}, 0.3f, 1},
        {{640, 360}, {1280, 720}, 0, 0.5f},
        {{1280, 720}, {0, 0}, 0.5f, 1},  // no reference: pixels
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, c.reference, c.match), c.scale, 1e-4f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

TEST_F(RectLayout, UnchangedCanvasIsNotLaidOutAgain) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* box = MakeBox("Box", canvas, {10, 10, 50, 50});
    auto* image = box->gameObject().AddComponent<Image>();
    Frame();
    // Read after a first frame, so that the initial layout is not counted against the idle frames.
    const uint64_t after = ui.layoutCount();
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_EQ(ui.layoutCount(), after);

    image->setFillAmount(1.f);  // the same value: no change
    Frame();
    EXPECT_EQ(ui.layoutCount(), after);

    box->transform().setLocalScale(Vector3(2, 2, 1));  // a Transform change is seen too
    Frame();
    EXPECT_GT(ui.layoutCount(), after);

    const uint64_t scaled = ui.layoutCount();
    // The box was the only thing drawn, so without a new layout its old quad would stay in the
    // draw list.
    box->gameObject().SetActive(false);
    Frame();
    EXPECT_GT(ui.layoutCount(), scaled);
    EXPECT_TRUE(canvas->drawList().vertices().empty());
}

TEST_F(RectLayout, RotationTurnsTheQuadAboutThePivot) {
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* arrow =
        MakeRect("Arrow", canvas, {0, 0}, {0, 0}, {0.5f, 0.5f}, {400, 300}, {20, 100});
    arrow->gameObject().AddComponent<Image>();
    arrow->transform().setLocalRotation(math::Euler(0, 0, 90));
    Frame();
    // Upright 20x100 about (400, 300) turned a quarter: 100 wide, 20 high.
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    // Turning moves the corners, so vertex 0 need not be the bottom-left one any more. The bounds
    // are therefore taken over all the vertices.
    for (const auto& v : canvas->drawList().vertices()) {
        minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
    }
    ExpectRect(Rect{minX, minY, maxX - minX, maxY - minY}, {350, 290, 100, 20}, 0.05f);
    // And it catches pointers where it is drawn, not where it stood.
    EXPECT_TRUE(ui.IsOverUi({440, 300}));
    // The upright arrow reached from y 250 to 350 and held this point. Turned, it ends at y 310.
    EXPECT_FALSE(ui.IsOverUi({400, 340}));
}

}  // namespace
}  // namespace cs::test
