// Counts heap allocations made while the UI runs frames: this test binary
// links the benches' counting operator new.
#include <gtest/gtest.h>

#include "AllocationCounter.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace cs {
namespace {

TEST(UiAllocations, SteadyFramesAllocateNothing) {
    Engine engine;
    UiSystem ui;
    GameObject* root = engine.scene().CreateGameObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>()->setReferenceResolution({1280, 720});
    GameObject* grid = engine.scene().CreateGameObject("Levels", &root->transform());
    grid->AddComponent<RectTransform>()->setSizeDelta({600, 400});
    grid->AddComponent<GridLayoutGroup>()->setCellSize({100, 100});
    for (int i = 0; i < 12; ++i) {
        GameObject* b =
            engine.scene().CreateGameObject("Level" + std::to_string(i), &grid->transform());
        b->AddComponent<RectTransform>();
        b->AddComponent<Image>();
        b->AddComponent<Button>();
        GameObject* label = engine.scene().CreateGameObject("Label", &b->transform());
        label->AddComponent<RectTransform>();
        label->AddComponent<Text>()->setText("Level " + std::to_string(i + 1));
    }
    GameObject* bar = engine.scene().CreateGameObject("Progress", &root->transform());
    bar->AddComponent<RectTransform>();
    Image* fill = bar->AddComponent<Image>();
    fill->setType(ImageType::Filled);

    const auto frame = [&] {
        ui.PollInput();
        ui.Render();
    };
    for (int i = 0; i < 5; ++i) frame();

    // Unchanged: no layout at all, no allocation.
    const uint64_t layouts = ui.layoutCount();
    long long before = AllocationCount();
    for (int i = 0; i < 100; ++i) frame();
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_EQ(ui.layoutCount(), layouts);

    // A fill that moves every frame lays the canvas out again each time, still without allocating.
    before = AllocationCount();
    for (int i = 0; i < 100; ++i) {
        fill->setFillAmount((i % 10) / 10.f);
        frame();
    }
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_GE(ui.layoutCount(), layouts + 100);
    EXPECT_FALSE(root->GetComponent<Canvas>()->drawList().vertices().empty());

    // A button that turns every frame (a guidance arrow) redraws in place, allocating nothing.
    Transform& turning = *grid->transform().children()[3];
    before = AllocationCount();
    const uint64_t rebuilds = ui.rebuildCount();
    for (int i = 0; i < 100; ++i) {
        turning.setLocalRotation(math::Euler(0, 0, i * 3.6f));
        frame();
    }
    EXPECT_EQ(AllocationCount() - before, 0);
    EXPECT_EQ(ui.rebuildCount(), rebuilds);
}

}  // namespace
}  // namespace cs
