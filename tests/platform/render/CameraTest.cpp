/*
 * Checks the conversions between world, screen and viewport points, the rays through a pixel, the
 * culling of boxes and the choice of the main camera. Each test builds its cameras through the
 * fixture, changes their public fields and compares the answers with numbers worked out by hand.
 * Those numbers belong to a screen of 1280 by 720 pixels with its origin at the bottom left, where
 * a screen point's z is the distance ahead of the camera.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/core/Engine.h"
#include "platform/physics/Bounds.h"
#include "platform/render/Camera.h"
#include "support/ExpectNear.h"

namespace cs {
namespace {

using test::ExpectNear;
// Screen points in pixels and world points a few metres out.
constexpr float kTolerance = 1e-3f;

class CameraTest : public ::testing::Test {
protected:
    // Angles are in degrees. Field of view, orthographic size and clip planes keep their defaults
    // until a test sets them on the returned camera.
    Camera* MakeCamera(bool ortho, Vector3 position, Vector3 euler = {0, 0, 0},
                       const std::string& name = "Cam") {
        GameObject* go = engine.scene().CreateGameObject(name);
        go->transform().setPosition(position);
        go->transform().setEulerAngles(euler);
        Camera* c = go->AddComponent<Camera>();
        c->orthographic = ortho;
        return c;
    }
    // GoogleTest makes a new fixture for each test, so cameras from one test are not seen by the
    // next.
    Engine engine;
};

TEST_F(CameraTest, ScreenToWorldAndBackRoundTripsForBothProjections) {
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera(ortho, {1, 2, -10}, {15, 30, 0});
        for (Vector3 screen : {Vector3(640, 360, 5), Vector3(0, 0, 1), Vector3(1280, 720, 50),
                               Vector3(100, 600, 12.5f)}) {
            Vector3 world = cam->ScreenToWorldPoint(screen);
            // Looser than kTolerance, as the rounding of both conversions adds up and is measured
            // in pixels.
            ExpectNear(cam->WorldToScreenPoint(world), screen, 2e-2f);
        }
    }
}

TEST_F(CameraTest, PointInFrontMapsToExpectedPixel) {
    Camera* persp = MakeCamera(false, {0, 0, 0});
    persp->fieldOfView = 60;
    ExpectNear(persp->WorldToScreenPoint({0, 0, 10}), {640, 360, 10}, kTolerance);
    // The top edge of the view at distance 10 is tan(30 deg) * 10 up.
    const float top = std::tan(30.f * math::kDeg2Rad) * 10.f;
    // With top about 5.77, the point is 5.77 * 1280 / 720 = 10.26 to the right, which is the
    // view's top right corner.
    ExpectNear(persp->WorldToScreenPoint({top * 1280.f / 720.f, top, 10}), {1280, 720, 10},
               kTolerance);
    // Half of the way down from the centre is 360 - 180 = 180, so screen y grows upwards.
    ExpectNear(persp->WorldToScreenPoint({0, -top / 2, 10}), {640, 180, 10}, kTolerance);

    // The 2D screens' camera: orthographic size 3.6 at (0, 0, -10).
    Camera* ortho = MakeCamera(true, {0, 0, -10});
    ortho->orthographicSize = 3.6f;
    // The size is half the view's height, so half its width is 3.6 * 1280 / 720 = 6.4. World z 0
    // lies 10 ahead of the camera.
    ExpectNear(ortho->WorldToScreenPoint({6.4f, 3.6f, 0}), {1280, 720, 10}, kTolerance);
    // Depth 0 means the camera's own plane, z = -10, and not the near plane.
    ExpectNear(ortho->ScreenToWorldPoint({0, 0, 0}), {-6.4f, -3.6f, -10}, kTolerance);
    ExpectNear(ortho->ScreenToWorldPoint({960, 540, 10}), {3.2f, 1.8f, 0}, kTolerance);
}

TEST_F(CameraTest, RayThroughScreenCentreIsCameraForward) {
    for (bool ortho : {false, true}) {
        Camera* cam = MakeCamera(ortho, {3, 4, 5}, {20, 45, 0});
        Ray ray = cam->ScreenPointToRay({640, 360, 0});
        ExpectNear(ray.direction, cam->transform().forward(), kTolerance);
        // It starts on the near plane, on the camera's axis.
        ExpectNear(ray.origin,
                   cam->transform().position() + cam->transform().forward() * cam->nearClipPlane,
                   kTolerance);
    }
    // Off centre, a perspective ray fans out and an orthographic one stays parallel.
    Camera* persp = MakeCamera(false, {0, 0, 0});
    EXPECT_GT(persp->ScreenPointToRay({1280, 360, 0}).direction.x, 0.5f);
    Camera* ortho = MakeCamera(true, {0, 0, 0});
    ExpectNear(ortho->ScreenPointToRay({1280, 360, 0}).direction, {0, 0, 1}, kTolerance);
}

TEST_F(CameraTest, ViewportRectShiftsPixels) {
    Camera* cam = MakeCamera(false, {0, 0, 0});
    // The right half of the screen: pixels 640 to 1280, whose middle is 960.
    cam->viewport = {0.5f, 0, 0.5f, 1};
    EXPECT_FLOAT_EQ(cam->aspect(), 640.f / 720.f);
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {960, 360, 10}, kTolerance);
    // Viewport points run from 0 to 1 inside the camera's own rectangle, so 0.5 is still its
    // middle.
    ExpectNear(cam->ViewportToWorldPoint({0.5f, 0.5f, 4}), {0, 0, 4}, kTolerance);
}

TEST_F(CameraTest, FrustumCullsBoxesOutsideTheView) {
    Camera* cam = MakeCamera(false, {0, 0, 0});
    const Frustum f = cam->frustum();
    struct Case {
        const char* what;
        Bounds box;
        bool visible;
    };
    // A box is culled only when it lies wholly outside the view, so those that reach behind the
    // camera or past the sides still count as visible.
    const Case cases[] = {
        {"in front", {{0, 0, 10}, {1, 1, 1}}, true},
        {"behind the camera", {{0, 0, -5}, {1, 1, 1}}, false},
        {"crossing the near plane", {{0, 0, 0}, {0.5f, 0.5f, 0.5f}}, true},
        {"far to the side", {{50, 0, 10}, {1, 1, 1}}, false},
        {"beyond the far plane", {{0, 0, 1200}, {1, 1, 1}}, false},
        {"huge, around the camera", {{0, 0, 0}, {500, 500, 500}}, true},
    };
    for (const Case& c : cases) EXPECT_EQ(f.Intersects(c.box), c.visible) << c.what;
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    Camera* other = MakeCamera(false, {0, 0, 0}, {0, 0, 0}, "UICamera");
    Camera* first = MakeCamera(false, {0, 0, 0}, {0, 0, 0}, "Main A");
    Camera* second = MakeCamera(false, {0, 0, 0}, {0, 0, 0}, "Main B");
    first->gameObject().setTag("MainCamera");
    second->gameObject().setTag("MainCamera");
    // Both tagged cameras qualify and the earlier one wins. UICamera has no tag, so it is not
    // chosen even when it is the last one active.
    EXPECT_EQ(Camera::main(), first);
    first->setEnabled(false);
    EXPECT_EQ(Camera::main(), second);
    // The component stays enabled here; an inactive object is enough to rule its camera out.
    second->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    EXPECT_EQ(Camera::FindByName("UICamera"), other);
    EXPECT_EQ(Camera::FindByName("Nobody"), nullptr);
}

}  // namespace
}  // namespace cs
