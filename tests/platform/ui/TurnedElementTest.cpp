/*
 * Checks that turning or scaling an element updates the drawn vertices and the hit areas in place,
 * without a full rebuild of the canvas. Two counters tell the cases apart: layoutCount rises when
 * a transform changes, while rebuildCount rises only when the canvas is laid out in full. The
 * in-place result is verified by forcing a full layout afterwards and comparing vertices and
 * element transforms with those drawn before.
 */
#include <vector>

#include "UiFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiChanges.h"

namespace cs::test {
namespace {

// A HUD with a guidance arrow: a panel, the arrow in it (with a radial gauge
// and a label under it), and a box drawn after the arrow.
class TurnedElement : public UiFixture {
protected:
    // These initialisers run in the order of declaration, after the UiFixture constructor has set
    // up the engine. A parent must therefore stay declared above its children.
    Canvas* canvas = MakeCanvas("Canvas");
    RectTransform* panel = MakeBox("Panel", canvas, {100, 100, 300, 200});
    RectTransform* arrow =
        MakeRect("Arrow", panel, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.2f}, {0, 0}, {40, 120});
    RectTransform* gauge = MakeBox("Gauge", arrow, {0, 0, 40, 40});
    RectTransform* label = MakeBox("Label", arrow, {0, 60, 40, 30});
    RectTransform* box = MakeBox("Box", canvas, {500, 100, 50, 50});

    TurnedElement() {
        panel->gameObject().AddComponent<Image>();
        arrow->gameObject().AddComponent<Image>();
        auto* radial = gauge->gameObject().AddComponent<Image>();
        radial->setType(ImageType::Filled);
        radial->setFillMethod(FillMethod::Radial360);
        // The gauge covers 0.6 * 360 = 216 degrees, so the turned geometry includes a shape that
        // is not a full rectangle.
        radial->setFillAmount(0.6f);
        label->gameObject().AddComponent<Text>()->setText("Go");
        box->gameObject().AddComponent<Image>();
        // The first full layout happens here, so a test that reads rebuildCount at its start has a
        // settled baseline.
        Frame();
    }

    // What a full layout of the canvas draws now, compared with what is drawn.
    void ExpectSameAsFullLayout() {
        // Vertices and elements are copied, since the frame below refills the canvas's own lists.
        const std::vector<Vertex2D> drawn = canvas->drawList().vertices();
        const std::vector<UiElement> elements = canvas->elements();
        const uint64_t rebuilds = ui.rebuildCount();
        engine.scene().Registry<UiChanges>().MarkAll();
        Frame();
        // Without a real rebuild the comparison would set the in-place result against itself and
        // pass for nothing.
        ASSERT_GT(ui.rebuildCount(), rebuilds);
        const auto& laid = canvas->drawList().vertices();
        ASSERT_EQ(drawn.size(), laid.size());
        for (size_t i = 0; i < laid.size(); ++i) {
            // Positions may differ by float rounding because the two paths compute them
            // differently. Texture coordinates and colours do not depend on the turn and must
            // match exactly.
            EXPECT_NEAR(drawn[i].position.x, laid[i].position.x, 1e-3f) << "vertex " << i;
            EXPECT_NEAR(drawn[i].position.y, laid[i].position.y, 1e-3f) << "vertex " << i;
            EXPECT_EQ(drawn[i].uv, laid[i].uv) << "vertex " << i;
            EXPECT_EQ(drawn[i].color, laid[i].color) << "vertex " << i;
        }
        ASSERT_EQ(elements.size(), canvas->elements().size());
        for (size_t i = 0; i < elements.size(); ++i) {
            const Affine2D& a = elements[i].toScreen;
            const Affine2D& b = canvas->elements()[i].toScreen;
            EXPECT_NEAR(a.a, b.a, 1e-5f);
            EXPECT_NEAR(a.b, b.b, 1e-5f);
            EXPECT_NEAR(a.c, b.c, 1e-5f);
            EXPECT_NEAR(a.d, b.d, 1e-5f);
            // The offsets are in pixels and get a wider tolerance than the four factors, whose
            // error grows with the coordinates they multiply.
            EXPECT_NEAR(a.tx, b.tx, 1e-3f);
            EXPECT_NEAR(a.ty, b.ty, 1e-3f);
        }
    }
};

TEST_F(TurnedElement, TurningRedrawsInPlaceWhatAFullLayoutDraws) {
    const uint64_t rebuilds = ui.rebuildCount();
    const uint64_t layouts = ui.layoutCount();
    // The arrow turns and grows, the panel it sits in turns too, and both turn back upright.
    struct Step {
        Transform* t;
        float degrees;
        Vector3 scale;
    } steps[] = {
        {&arrow->transform(), 30, {1, 1, 1}},  {&arrow->transform(), 135, {1.5f, 0.5f, 1}},
        {&panel->transform(), -20, {1, 1, 1}}, {&arrow->transform(), 0, {1, 1, 1}},
        {&panel->transform(), 0, {1, 1, 1}},
    };
    for (const Step& s : steps) {
        s.t->setLocalRotation(math::Euler(0, 0, s.degrees));
        s.t->setLocalScale(s.scale);
        Frame();
        EXPECT_GT(ui.layoutCount(), layouts);
        // The count is compared with the one from before the first step, so a rebuild in any step
        // fails from there on.
        EXPECT_EQ(ui.rebuildCount(), rebuilds) << s.t->name() << " at " << s.degrees;
    }
    // The steps end upright, so the arrow is turned once more to give the full layout something
    // turned to compare with.
    arrow->transform().setLocalRotation(math::Euler(0, 0, 90));
    Frame();
    EXPECT_EQ(ui.rebuildCount(), rebuilds);
    ExpectSameAsFullLayout();
}

TEST_F(TurnedElement, HitsFollowTheTurnWithoutAFullLayout) {
    EXPECT_TRUE(ui.IsOverUi({250, 250}));
    const uint64_t rebuilds = ui.rebuildCount();
    // With the panel out of the way, a hit at (250, 250) has to come from the arrow.
    panel->gameObject().GetComponent<Image>()->setRaycastTarget(false);
    Frame();
    EXPECT_TRUE(ui.IsOverUi({250, 250}));
    // The arrow's rectangle spans 176 ... 296 upwards from its pivot (250, 200).
    arrow->transform().setLocalRotation(math::Euler(0, 0, -90));
    // Taking the arrow's up direction from its rotation keeps the test free of which way a
    // negative angle turns. The point 80 along it lies within the 96 that the arrow reaches above
    // its pivot.
    const Vector3 up = arrow->transform().localRotation() * Vector3(0, 1, 0);
    // No frame runs between the turn and this query, so IsOverUi itself must take the new rotation
    // into account.
    EXPECT_FALSE(ui.IsOverUi({250, 250}));
    EXPECT_TRUE(ui.IsOverUi(Vector2(250, 200) + Vector2(up.x, up.y) * 80.f));
    EXPECT_GT(ui.rebuildCount(), rebuilds);  // only the raycast change laid out again
    const uint64_t after = ui.rebuildCount();
    arrow->transform().setLocalRotation(math::Euler(0, 0, 0));
    EXPECT_TRUE(ui.IsOverUi({250, 250}));
    EXPECT_EQ(ui.rebuildCount(), after);
}

TEST_F(TurnedElement, MovingToAnotherParentLaysOutAgain) {
    arrow->transform().setLocalRotation(math::Euler(0, 0, 45));
    Frame();
    const uint64_t rebuilds = ui.rebuildCount();
    // The anchors now refer to the 50x50 box and not the 300x200 panel, so turning the old
    // vertices in place could not give the right result.
    arrow->transform().SetParent(&box->transform(), false);
    Frame();
    EXPECT_GT(ui.rebuildCount(), rebuilds);
    ExpectSameAsFullLayout();
}

}  // namespace
}  // namespace cs::test
