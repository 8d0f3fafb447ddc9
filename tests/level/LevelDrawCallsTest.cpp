// The real level scene and demo lot drawn in a window: the draw calls of a
// frame, both passes and the 2D layers together, stay within the budget of 100
// from each of the camera's views, the reversing camera's second 3D pass included.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "app/GameRun.h"
#include "level/ReversingCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/gl/GlRenderer.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/vehicle/VehicleCameraController.h"
#include "platform/window/SdlWindow.h"
#include "support/XvfbDisplay.h"

namespace cs {
namespace {

constexpr int kDrawCallBudget = 100;

TEST(LevelDrawCallsTest, ALevelFrameTakesAtMostAHundredDrawCalls) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display(640, 360);
    ASSERT_TRUE(display.running()) << display.error();
    display.Export();
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);

    struct Case {
        const char* scene;
        int level;       // 0: the scene as it stands
        float throttle;  // below 0 the car reverses, with the rear camera on
    } cases[] = {
        {"Level1", 10, 0.4f}, {"Level1", 6, 0.4f}, {"Level1", 10, -0.6f}, {"Demo", 0, 0.4f}};
    // One window and renderer for every scene, as in the game.
    SdlWindow window{WindowOptions{640, 360, false, "draw calls", false}};
    ASSERT_TRUE(window.Open());
    window.setFramePacing(false);
    GlRenderer gl(window);
    ASSERT_TRUE(gl.Init());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " level " + std::to_string(c.level) + " throttle " +
                     std::to_string(c.throttle));
        GameRun rig({.width = 640,
                     .height = 360,
                     .scene = c.level ? "" : c.scene,
                     .level = c.level,
                     .subsystems = {&window, &gl}});
        ASSERT_TRUE(rig.started());
        // Driving a curve, so the car, its wheels and the camera move.
        Input::SetAxis("Vertical", c.throttle);
        Input::SetAxis("Horizontal", 0.8f);
        int most = 0;
        for (int frame = 0; frame < 40; ++frame) {
            rig.engine().Step(1.0 / 60);
            most = std::max(most, gl.stats().drawCalls);
        }
        EXPECT_GT(most, 10) << "the scene is drawn";
        EXPECT_LE(most, kDrawCallBudget);
        if (c.throttle < 0) {
            GameObject* rear = FindGameObject("ReversingCamera");
            ASSERT_NE(rear, nullptr);
            EXPECT_TRUE(rear->GetComponent<ReversingCamera>()->showing());
        }
        // The other views see other parts of the scene.
        auto* views = Camera::main()->GetComponent<VehicleCameraController>();
        ASSERT_NE(views, nullptr);
        for (int view : {VehicleCameraController::Cockpit, VehicleCameraController::TopDown}) {
            views->SetView(view);
            int drawn = 0;
            for (int frame = 0; frame < 20; ++frame) {
                rig.engine().Step(1.0 / 60);
                drawn = std::max(drawn, gl.stats().drawCalls);
            }
            EXPECT_GT(drawn, 10) << "view " << view;
            EXPECT_LE(drawn, kDrawCallBudget) << "view " << view;
        }
        views->SetView(VehicleCameraController::Chase);
        Input::SetAxis("Vertical", 0);
        Input::SetAxis("Horizontal", 0);
    }
}

}  // namespace
}  // namespace cs
