/*
 * Checks two pieces of scenery: a backdrop fitted to the world view, and a road of strips that
 * scrolls with the player's speed. The backdrop takes its scale and place in its first frame, so
 * its fields are set before that frame runs. The road is stepped frame by frame at 1/60 s, and its
 * distance follows from speed times time. Its strips are fitted to a small camera of their own,
 * and their order shows which one was recycled.
 */
#include <gtest/gtest.h>

#include "Screen2DFixture.h"
#include "platform/physics/Rigidbody2D.h"
#include "screen2d/BackdropParking.h"
#include "screen2d/MSpriteParking.h"
#include "screen2d/ScrollingScript.h"

namespace cs::test {
namespace {

class Backdrop : public Screen2DFixture {};

// The start values (5, 5) and scale 3 are there to be replaced: the backdrop is centred and its
// scale is set, not multiplied. The logo's scale is multiplied, which keeps its 2 to 1 shape.
TEST_F(Backdrop, FitsInsideOrFillsTheWorldViewAndScalesItsCompanions) {
    // 1280 x 720 shows 12.8 x 7.2 world units; the picture is 10 x 10.
    struct Case {
        bool inside;
        float scale;
    } cases[] = {{false, 1.28f}, {true, 7.2f / 10.5f}};
    // Filling takes the larger ratio, 12.8 / 10 = 1.28, so the picture overhangs top and bottom.
    // Fitting inside is limited by the height, and 7.2 / 10.5 leaves the picture about 6.86 units
    // high in a view of 7.2.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.inside ? "fit inside" : "fill");
        auto* sprite = Sprite<MSpriteParking>("Backdrop", 1000, 1000, {5, 5, 0});
        sprite->transform().setLocalScale({3, 3, 1});
        GameObject* logo = engine.scene().CreateGameObject("Logo");
        logo->transform().setLocalScale({2, 1, 1});
        auto* b = sprite->gameObject().AddComponent<BackdropParking>();
        b->flagPodlojka = c.inside;
        b->alpha = 0.75f;
        b->scaleObjects = {logo};
        Frame();
        EXPECT_NEAR(sprite->scaleX(), c.scale, 1e-4);
        EXPECT_NEAR(sprite->scaleY(), c.scale, 1e-4);
        EXPECT_NEAR(sprite->x(), 0, 1e-4);
        EXPECT_NEAR(sprite->y(), 0, 1e-4);
        EXPECT_FLOAT_EQ(sprite->alpha(), 0.75f);
        EXPECT_NEAR(logo->transform().localScale().x, 2 * c.scale, 1e-4);
        EXPECT_NEAR(logo->transform().localScale().y, c.scale, 1e-4);
        Destroy(&sprite->gameObject());
        Destroy(logo);
        Frame();
    }
    EXPECT_NEAR(BackdropParking::FitScale(12.8f, 7.2f, 10, 10, false), 1.28f, 1e-5);
}

class Scrolling : public Screen2DFixture {
protected:
    Rigidbody2D* player = nullptr;
    Camera* back = nullptr;
    ScrollingScript* road = nullptr;
    MSpriteParking* strips[3] = {};

    void SetUp() override {
        // The car never moves itself; only its velocity is read. The vertical 7 is there to show
        // up if it ever leaked into the scroll.
        GameObject* car = engine.scene().CreateGameObject("Car");
        car->setTag("Player");
        player = car->AddComponent<Rigidbody2D>();
        player->bodyType = RigidbodyType2D::Static;  // the car stays; the road runs
        player->velocity = {-3, 7};
        GameObject* cam = engine.scene().CreateGameObject("BackCamera");
        cam->transform().setPosition({0, 0, -10});
        back = cam->AddComponent<Camera>();
        back->orthographic = true;
        back->orthographicSize = 1;  // 3.56 x 2 units at 1280 x 720
        road = engine.scene().CreateGameObject("Road")->AddComponent<ScrollingScript>();
        // Given out of order: the strips sort by x.
        const float xs[] = {20, -4, 7};
        for (int i = 0; i < 3; ++i)
            strips[i] = Sprite<MSpriteParking>("Strip" + std::to_string(i), 600, 100, {xs[i], 3, 0},
                                               &road->transform());
    }
    // The strips' order from left to right as the last digits of their names, so strips at x 20,
    // -4 and 7 read "120".
    std::string Order() const {
        std::string out;
        for (const Transform* t : road->strips()) out += t->gameObject().name().back();
        return out;
    }
};

TEST_F(Scrolling, MovesAlongXByThePlayersHorizontalSpeedOnly) {
    struct Case {
        Vector2 direction;
        float dx;
    } cases[] = {{{0, 1}, 0}, {{-1, 0}, -3}, {{-1, 1}, -3}};
    // The sign comes from the direction and the size from the speed: velocity -3 with direction -1
    // moves -3, while direction 1 moves the linked camera +3 below. The tolerance of 0.06 allows
    // one frame's scroll of 0.05 more or less.
    for (const Case& c : cases) {
        road->direction = c.direction;
        const Vector3 from = road->transform().position();
        Seconds(1);
        const Vector3 moved = road->transform().position() - from;
        EXPECT_NEAR(moved.x, c.dx, 0.06f) << c.direction.x << "," << c.direction.y;
        EXPECT_NEAR(moved.y, 0, 1e-5);
    }
    EXPECT_NEAR(back->transform().position().x, 0, 1e-5) << "not linked: the camera stays";
    road->isLinkedToCamera = true;
    road->direction = {1, 0};
    Seconds(1);
    EXPECT_NEAR(back->transform().position().x, 3, 0.06f);
}

TEST_F(Scrolling, AnEndlessStripRecyclesTheStripThatLeftTheViewOnTheLeft) {
    road->isLooping = true;
    road->direction = {-1, 0};
    Frame();
    // Filled to the camera's height (2 units: scale 2, so 12 units a strip), edge to edge.
    EXPECT_EQ(Order(), "120");
    // Laid out at the view's centre, then one frame's scroll of 3/60 to the left.
    EXPECT_NEAR(strips[1]->x(), -0.05f, 1e-4);
    EXPECT_NEAR(strips[1]->width(), 12, 1e-3);
    EXPECT_NEAR(strips[2]->x() - strips[1]->x(), 12, 1e-3);
    EXPECT_NEAR(strips[0]->x() - strips[1]->x(), 24, 1e-3);
    // Half of the view's width, about 1.78 units: the strips together must reach past it on both
    // sides in every frame.
    const float halfView = back->orthographicSize * back->aspect();
    std::string orders = Order();
    for (int frame = 0; frame < 60 * 12; ++frame) {
        Frame();
        const auto& s = road->strips();
        for (size_t i = 1; i < s.size(); ++i)
            ASSERT_NEAR(s[i]->position().x - s[i - 1]->position().x, 12, 1e-2) << "frame " << frame;
        const float left = s.front()->position().x - 6, right = s.back()->position().x + 6;
        ASSERT_LE(left, -halfView) << "frame " << frame;
        ASSERT_GE(right, halfView) << "frame " << frame;
        // Compares with the last three digits only, so an order is added once when it changes and
        // not once a frame.
        if (Order() != orders.substr(orders.size() - 3)) orders += Order();
    }
    // 36 units scrolled: each strip has gone round once.
    EXPECT_EQ(orders, "120201012120");
}

}  // namespace
}  // namespace cs::test
