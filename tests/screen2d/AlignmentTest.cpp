/*
 * Pins a box to the edges of the view area and checks where its centre lands. The expected points
 * are built in screen pixels from MApplication's viewArea and scaleFactor, then carried through
 * the camera into world units. SetScreen must run before setAligment, since the place depends on
 * the measures of the last resize. The rotation case goes through an MScene instead, whose overlay
 * pass notices the new screen size and aligns again.
 */
#include "Screen2DFixture.h"
#include "screen2d/MScene.h"
#include "screen2d/MUIComponent.h"

namespace cs::test {
namespace {

using A = MUIComponent;

class Alignment : public Screen2DFixture {
protected:
    MUIComponent* box = nullptr;  // 2 x 1 world units
    void SetUp() override {
        box = Sprite<MUIComponent>("Box", 200, 100, {50, 60, 0});
        Frame();
    }
    // The world point of a screen point, through the 2D camera.
    Vector2 World(float sx, float sy) const {
        const Vector3 p = camera->ScreenToWorldPoint({sx, sy, 0});
        return {p.x, p.y};
    }
};

TEST_F(Alignment, EveryRowPinsTheCentreInsideItsEdgeWithAndWithoutTheBanner) {
    // The padding is in design pixels with its own sign; x unset rows keep 50, y unset keep 60.
    const Vector2 pad(20, -30);
    for (bool banner : {false, true}) {
        SetScreen(1920, 1080, banner);
        const MApplication& app = MApplication::instance();
        const Rect V = app.viewArea;
        const float s = app.scaleFactor;
        // At 1920 x 1080 the scale is 1.5, so the padding is 30 and -45 screen pixels. L is then
        // 30, or -6.2 world units, and a left-pinned box has its centre one half-width further in,
        // at -5.2.
        const float L = V.x + pad.x * s, R = V.x + V.width + pad.x * s;
        const float Cx = V.x + 0.5f * V.width + pad.x * s;
        const float B = V.y + pad.y * s, T = V.y + V.height + pad.y * s;
        const float Cy = V.y + 0.5f * V.height + pad.y * s;
        const float kKeep = 1e9f;
        struct Row {
            A::AligmentType type;
            float sx, sy;  // kKeep: the coordinate is left as it was
            float dx, dy;  // half-size pushes, in half widths / heights
        } rows[] = {
            {A::LEFT, L, kKeep, 1, 0},       {A::RIGHT, R, kKeep, -1, 0},
            {A::BOTTOM, kKeep, B, 0, 1},     {A::TOP, kKeep, T, 0, -1},
            {A::LEFT_CENTER, L, Cy, 1, 0},   {A::RIGHT_CENTER, R, Cy, -1, 0},
            {A::BOTTOM_CENTER, Cx, B, 0, 1}, {A::TOP_CENTER, Cx, T, 0, -1},
            {A::BOTTOM_LEFT, L, B, 1, 1},    {A::BOTTOM_RIGHT, R, B, -1, 1},
            {A::TOP_LEFT, L, T, 1, -1},      {A::TOP_RIGHT, R, T, -1, -1},
            {A::CENTER, Cx, Cy, 0, 0},       {A::NONE, kKeep, kKeep, 0, 0},
        };
        for (const Row& row : rows) {
            SCOPED_TRACE(std::to_string(row.type) + (banner ? " banner" : ""));
            // Put back for every row, so that a coordinate the row should keep reads 50 or 60 and
            // not the result of the row before.
            box->setX(50);
            box->setY(60);
            box->setAligment(row.type, pad);
            // The 0 only fills the place of a kept coordinate; its result is not used below.
            // Comparing floats with == holds here because the rows copy kKeep itself.
            const Vector2 p = World(row.sx == kKeep ? 0 : row.sx, row.sy == kKeep ? 0 : row.sy);
            EXPECT_NEAR(box->x(), row.sx == kKeep ? 50 : p.x + row.dx * 1.f, 1e-3);
            EXPECT_NEAR(box->y(), row.sy == kKeep ? 60 : p.y + row.dy * 0.5f, 1e-3);
        }
    }
}

TEST_F(Alignment, ATopRightMarginIsANegativePadding) {
    SetScreen(2560, 1440, false);  // scale 2
    box->setAligment(A::TOP_RIGHT, {-10, -10});
    const Vector3 corner = camera->WorldToScreenPoint(
        {box->x() + 0.5f * box->width(), box->y() + 0.5f * box->height(), 0});
    EXPECT_NEAR(corner.x, 2560 - 20, 1e-2);
    EXPECT_NEAR(corner.y, 1440 - 20, 1e-2);
}

// After the reset the view area is empty and the scale is 1, so even the centre is screen pixel
// (0, 0). The camera keeps the size the fixture gave it.
TEST_F(Alignment, BeforeAnyResizeEverythingPinsToThePixelAtTheOrigin) {
    MApplication::ResetForTests();
    box->setAligment(A::CENTER, {0, 0});
    const Vector2 p = World(0, 0);
    EXPECT_NEAR(box->x(), p.x, 1e-4);
    EXPECT_NEAR(box->y(), p.y, 1e-4);
}

class ResizeWatcher : public MScene {
public:
    int resizes = 0;

protected:
    void OnResize() override { ++resizes; }
};

TEST_F(Alignment, ARotationReAlignsEveryComponentThenCallsTheScreenHookOnce) {
    box->setAligment(A::TOP_RIGHT);
    auto* scene = engine.scene().CreateGameObject("Screen")->AddComponent<ResizeWatcher>();
    auto* other = Sprite<MUIComponent>("Other", 100, 100);
    other->aligment = A::BOTTOM_LEFT;
    Frame();
    EXPECT_EQ(scene->resizes, 0) << "not on start";
    // The headless engine has no overlay pass of its own: run it as the UI would.
    Screen::SetSize(720, 1280);
    // The first pass sees the changed size and resizes; the second finds nothing new, so the count
    // stays at one.
    scene->OnOverlay();
    scene->OnOverlay();
    EXPECT_EQ(scene->resizes, 1);
    EXPECT_EQ(MApplication::instance().appWidth, 720);
    const Rect w = MApplication::instance().worldViewArea;
    EXPECT_NEAR(box->x(), w.x + w.width - 1, 1e-3);
    EXPECT_NEAR(box->y(), w.y + w.height - 0.5f, 1e-3);
    EXPECT_NEAR(other->x(), w.x + 0.5f, 1e-3);
    EXPECT_NEAR(other->y(), w.y + 0.5f, 1e-3);
}

}  // namespace
}  // namespace cs::test
