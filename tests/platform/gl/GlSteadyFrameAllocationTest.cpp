// A world of 1,600 props that stand still, drawn in a real window with the
// camera standing and then turning: once a turn has been seen, frames make no
// heap allocation (this binary links the counting operator new).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFactory.h"
#include "platform/render/MeshRenderer.h"
#include "platform/window/SdlWindow.h"
#include "support/XvfbDisplay.h"

namespace cs {
namespace {

// Builds the field, runs one turn to let buffers grow, then measures 60 standing frames and a
// second, identical turn. The measured parts only mean something after that first turn, so the
// order matters.
TEST(GlSteadyFrameAllocations, ManyStillPropsAllocateNothingPerFrameWhileTheCameraTurns) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    // Declared before the window and the renderer, so it is destroyed after them.
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    display.Export();
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    SdlWindow window(WindowOptions{320, 180, false, "steady", true});
    ASSERT_TRUE(window.Open());
    window.setFramePacing(false);
    GlRenderer gl(window);
    ASSERT_TRUE(gl.Init());
    Engine engine;
    engine.AddSubsystem(&window);
    engine.AddSubsystem(&gl);

    GameObject* cam = engine.scene().CreateGameObject("Main Camera");
    cam->setTag("MainCamera");
    // The field's farthest corner is about 57 units away, well inside this distance, so props are
    // culled for lying outside the view's sides and not for being too far.
    cam->AddComponent<Camera>()->farClipPlane = 200;
    engine.scene().CreateGameObject("Sun")->AddComponent<Light>();
    auto shared = [](Color c) {
        MaterialDesc d;
        d.color = c;
        return Material::Shared(d);
    };
    // Two materials serve all 6,400 parts, four to a cone.
    const MaterialRef orange = shared(Color(1, 0.4f, 0.1f)), white = shared(Color(1, 1, 1));
    for (int i = 0; i < 40; ++i)
        for (int j = 0; j < 40; ++j) {
            GameObject* cone = engine.scene().CreateGameObject("Cone");
            // Cones stand 2 apart, from -40 to 38 on both axes, with the camera near the middle.
            cone->transform().setPosition({-40.f + 2.f * i, 0, -40.f + 2.f * j});
            // Marked as movable although no cone moves after this, so the check that nothing is
            // sent covers objects that could have moved.
            cone->transform().MarkMovesAtRunTime();
            const struct {
                MeshRef mesh;
                float y;
                // A reference to orange or white above, both of which outlive this array.
                const MaterialRef& material;
            } parts[] = {{MeshFactory::Box({0.42f, 0.04f, 0.42f}), 0.02f, orange},
                         {MeshFactory::Cylinder(0.15f, 0.26f, 14), 0.17f, orange},
                         {MeshFactory::Cylinder(0.11f, 0.16f, 14), 0.38f, white},
                         {MeshFactory::Cylinder(0.07f, 0.24f, 12), 0.57f, orange}};
            for (const auto& p : parts) {
                GameObject* part = engine.scene().CreateGameObject("Part", &cone->transform());
                part->transform().setLocalPosition({0, p.y, 0});
                auto* r = part->AddComponent<MeshRenderer>();
                r->mesh = p.mesh;
                r->sharedMaterial = p.material;
            }
        }
    // A full turn, 5 degrees a frame, at the height a chase camera keeps.
    auto turn = [&] {
        // The 72 steps go from 0 to 355 degrees, so the standing frames that follow look along
        // 355.
        for (int step = 0; step < 72; ++step) {
            cam->transform().SetPositionAndRotation({0, 3, 0}, math::Euler(8, 5.f * step, 0));
            engine.Step(1.0 / 60);
        }
    };
    turn();  // meshes uploaded, the lists of what is seen at their largest

    long long before = AllocationCount();
    // A running total, so an unchanged value after the loop means that no copy was sent in those
    // frames.
    const long long copies = gl.batchCopiesSent();
    for (int i = 0; i < 60; ++i) engine.Step(1.0 / 60);
    EXPECT_EQ(AllocationCount() - before, 0) << "standing";
    EXPECT_EQ(gl.batchCopiesSent(), copies) << "nothing moved: nothing sent";
    EXPECT_GT(gl.stats().culled, 800) << "most of the field is behind or beside the camera";

    // Read afresh, so that whatever the checks above allocate is not charged to the turn.
    before = AllocationCount();
    // The same angles as in the first turn, so no view appears here that the warm-up has not
    // already drawn.
    turn();
    EXPECT_EQ(AllocationCount() - before, 0) << "turning";
}

}  // namespace
}  // namespace cs
