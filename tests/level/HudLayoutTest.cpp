// The real level scene's HUD, laid out headless at phone and desktop sizes,
// upright and landscape: no two pieces that show together overlap, every
// piece is on screen, and the pause menu's buttons stay above the advert
// banner that shows while paused.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "level/GameActivity.h"
#include "level/GameMenuParking.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "services/AdsHandler.h"

namespace cs {
namespace {

struct Size {
    int width, height;
};
const Size kSizes[] = {{720, 1280}, {1280, 720}, {800, 450}, {412, 915}};

std::string Name(Size s) {
    return std::to_string(s.width) + "x" + std::to_string(s.height);
}

bool Overlap(const Rect& a, const Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

bool OnScreen(const Rect& r) {
    return r.x >= 0 && r.y >= 0 && r.x + r.width <= Screen::width() + 0.5f &&
           r.y + r.height <= Screen::height() + 0.5f;
}

// Level 1 of the real level scene on a screen of `size`.
RunOptions LevelOneOn(Size size) {
    RunOptions o;
    o.width = size.width;
    o.height = size.height;
    o.level = 1;
    return o;
}

class HudLayoutTest : public ::testing::Test {
protected:
    GameObject* Object(GameRun& rig, const std::string& path) {
        GameObject* hud = rig.engine().scene().Find("HUD");
        Transform* t = hud ? hud->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    Rect At(GameRun& rig, const std::string& path) {
        GameObject* go = Object(rig, path);
        auto* rect = go ? go->GetComponent<RectTransform>() : nullptr;
        EXPECT_TRUE(rect) << path;
        return rect ? rect->screenRect() : Rect{};
    }
};

TEST_F(HudLayoutTest, NothingThatShowsTogetherOverlapsUprightOrLandscape) {
    // Always there while driving.
    const std::vector<std::string> fixed = {
        "GamePanel/TimeBox", "GamePanel/HealthBox", "GamePanel/LevelBox", "GamePanel/PauseButton",
        "GamePanel/ViewButton", "UserPanel/ArrowsInput/SteerLeft",
        "UserPanel/ArrowsInput/SteerRight", "UserPanel/ArrowsInput/Brake",
        "UserPanel/ArrowsInput/Gas",
        // Held in reverse below, so it shows.
        "GamePanel/RearCamera"};
    // One indicator at a time, with its line; the notices come and go.
    const std::vector<std::vector<std::string>> sometimes = {
        {"GamePanel/PointerImg/Backdrop", "GamePanel/PointerImg/Hint"},
        {"GamePanel/AlignImg"},
        {"GamePanel/WrongWayImg"},
        {"GamePanel/ProgressImg", "GamePanel/ProgressImg/Hint"},
        {"GamePanel/AutopilotNotice"},
        {"GamePanel/LossNotice"}};
    for (Size size : kSizes) {
        SCOPED_TRACE(Name(size));
        GameRun rig(LevelOneOn(size));
        ASSERT_TRUE(rig.started());
        Input::SetAxis("Vertical", -1.f);
        rig.engine().Step(1.0 / 60);
        GameObject* rear = Object(rig, "GamePanel/RearCamera");
        ASSERT_TRUE(rear && rear->activeInHierarchy());
        std::vector<Rect> fixedRects;
        for (const std::string& path : fixed) {
            fixedRects.push_back(At(rig, path));
            EXPECT_TRUE(OnScreen(fixedRects.back())) << path;
        }
        for (size_t i = 0; i < fixed.size(); ++i)
            for (size_t j = i + 1; j < fixed.size(); ++j)
                EXPECT_FALSE(Overlap(fixedRects[i], fixedRects[j]))
                    << fixed[i] << " / " << fixed[j];
        for (const auto& group : sometimes) {
            GameObject* top = Object(rig, group.front().substr(0, group.front().find('/', 10)));
            ASSERT_TRUE(top) << group.front();
            const bool was = top->activeSelf();
            top->SetActive(true);
            rig.engine().Step(1.0 / 60);
            for (const std::string& path : group) {
                const Rect r = At(rig, path);
                EXPECT_TRUE(OnScreen(r)) << path;
                for (size_t j = 0; j < fixed.size(); ++j)
                    EXPECT_FALSE(Overlap(r, fixedRects[j])) << path << " / " << fixed[j];
            }
            top->SetActive(was);
        }
        Input::SetAxis("Vertical", 0.f);
    }
}

// A bay's sign (a 0.9 m board 2.5 m up) straight ahead of the car, near or
// far down the lot, stays in sight: the arrow and its "Park here" line sit
// above it, never over it, as the chase camera shows it.
TEST_F(HudLayoutTest, TheGuidanceLeavesTheSignOfABayAheadInSight) {
    for (Size size : kSizes) {
        SCOPED_TRACE(Name(size));
        GameRun rig(LevelOneOn(size));
        ASSERT_TRUE(rig.started());
        for (int i = 0; i < 120; ++i) rig.engine().Step(1.0 / 60);  // the chase view settles
        Camera* camera = Camera::main();
        GameObject* car = GameActivity::Instance ? GameActivity::Instance->car() : nullptr;
        ASSERT_TRUE(camera && car);
        const Rect hint = At(rig, "GamePanel/PointerImg/Hint");
        const Rect arrow = At(rig, "GamePanel/PointerImg/Backdrop");
        const Transform& t = car->transform();
        Vector3 ahead = t.forward();
        ahead.y = 0;
        ahead = glm::normalize(ahead);
        for (float metres : {12.f, 20.f, 30.f, 45.f, 60.f, 80.f}) {
            const Vector3 board = t.position() + ahead * metres + Vector3(0, 2.5f, 0);
            // The board's outline on the screen, from two opposite corners.
            const Vector3 a = camera->WorldToScreenPoint(board + Vector3(-0.45f, -0.45f, 0));
            const Vector3 b = camera->WorldToScreenPoint(board + Vector3(0.45f, 0.45f, 0));
            ASSERT_GT(a.z, 0) << metres << " m: in front of the camera";
            const Rect sign{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x),
                            std::abs(b.y - a.y)};
            EXPECT_FALSE(Overlap(sign, hint)) << metres << " m: under the line; sign at " << sign.x
                                              << "," << sign.y << " line at " << hint.x << ","
                                              << hint.y << " " << hint.width << "x" << hint.height;
            EXPECT_FALSE(Overlap(sign, arrow)) << metres << " m: under the arrow";
        }
    }
}

// Upright, the view widens instead of narrowing to a slit: the camera's
// horizontal field of view stays that of a square screen (the scene's 60
// degrees), so a bay beside the one ahead stays in sight. Turned back to
// landscape the view and the HUD go back to the scene's own.
TEST_F(HudLayoutTest, TheViewStaysWideUprightAndTheHudFollowsTheScreenTurning) {
    for (Size size : kSizes) {
        SCOPED_TRACE(Name(size));
        GameRun rig(LevelOneOn(size));
        ASSERT_TRUE(rig.started());
        for (int i = 0; i < 60; ++i) rig.engine().Step(1.0 / 60);
        Camera* camera = Camera::main();
        ASSERT_TRUE(camera);
        const float aspect = static_cast<float>(size.width) / size.height;
        const float horizontal =
            2 * std::atan(std::tan(camera->fieldOfView * 0.5f * math::kDeg2Rad) * aspect) *
            math::kRad2Deg;
        EXPECT_GE(horizontal, 59.9f);
        EXPECT_LE(camera->fieldOfView, aspect >= 1 ? 60.f : 105.f);
        // A bay's sign 8 m to the side, 12 m ahead of the car.
        const Transform& car = GameActivity::Instance->car()->transform();
        const Vector3 side = car.position() + car.forward() * 12.f + car.right() * 8.f;
        const Vector3 v = camera->WorldToViewportPoint(side + Vector3(0, 2.5f, 0));
        EXPECT_TRUE(v.x > 0 && v.x < 1 && v.y > 0 && v.y < 1) << v.x << "," << v.y;

        // The screen turns (a phone, a window resized): view and HUD follow.
        Screen::SetSize(size.height, size.width);
        rig.engine().Step(1.0 / 60);
        const bool nowUpright = size.height <= size.width;
        EXPECT_EQ(camera->fieldOfView > 60.5f, nowUpright);
        const Rect arrow = At(rig, "GamePanel/PointerImg/Backdrop");
        const Rect hint = At(rig, "GamePanel/PointerImg/Hint");
        EXPECT_EQ(hint.y + hint.height < arrow.y, nowUpright) << "under the arrow upright";
        EXPECT_EQ(hint.x > arrow.x + arrow.width, !nowUpright) << "beside it in landscape";
    }
}

// Paused with adverts on, the banner takes a strip along the bottom (the
// 320 x 50 proportions at the screen's shorter side); no button of the
// pause menu may sit under it, also on a wide phone held sideways.
TEST_F(HudLayoutTest, ThePauseMenuKeepsEveryButtonAboveTheBanner) {
    std::vector<Size> sizes(std::begin(kSizes), std::end(kSizes));
    sizes.push_back({2400, 1080});
    for (Size size : sizes) {
        for (bool adverts : {true, false}) {
            SCOPED_TRACE(Name(size) + (adverts ? " with adverts" : " without"));
            GameRun rig(LevelOneOn(size));
            ASSERT_TRUE(rig.started());
            if (adverts)
                rig.engine()
                    .scene()
                    .CreateGameObject("Ads")
                    ->AddComponent<AdsHandler>()
                    ->EnableAds();
            rig.engine().Step(1.0 / 60);
            GameMenuParking::Instance->OnPause();
            rig.engine().Step(1.0 / 60);
            const float banner = adverts ? 0.15625f * std::min(size.width, size.height) : 0.f;
            EXPECT_FLOAT_EQ(GameMenuParking::BannerRoom(size.width, size.height), banner);
            for (const char* button :
                 {"ResumeButton", "RestartButton", "ShowMeButton", "MenuButton"}) {
                const Rect r = At(rig, std::string("PausePanel/Window/") + button);
                EXPECT_GE(r.y, banner) << button << " under the banner";
                EXPECT_TRUE(OnScreen(r)) << button;
            }
            const Rect window = At(rig, "PausePanel/Window");
            EXPECT_GE(window.y, banner) << "the window's edge";
            EXPECT_TRUE(OnScreen(window));
        }
    }
}

}  // namespace
}  // namespace cs
