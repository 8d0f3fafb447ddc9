#pragma once
// A running engine with the UI system and a test input backend: each Frame()
// starts the input frame, applies the test's input, then runs one engine
// frame (the UI polls after the input, as in the game).
#include <gtest/gtest.h>

#include <functional>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/FrameInput.h"

namespace cs::test {

class UiFixture : public ::testing::Test {
protected:
    Engine engine;
    FrameInput input;
    UiSystem ui;

    UiFixture() {
        Screen::SetSize(800, 600);
        engine.AddSubsystem(&input);
        engine.AddSubsystem(&ui);
    }
    ~UiFixture() override {
        engine.RemoveSubsystem(&ui);
        engine.RemoveSubsystem(&input);
    }

    Canvas* MakeCanvas(const std::string& name, int order = 0, Vector2 reference = {0, 0},
                       float match = 0) {
        GameObject* go = engine.scene().CreateGameObject(name);
        go->AddComponent<RectTransform>();
        auto* c = go->AddComponent<Canvas>();
        c->setSortingOrder(order);
        c->setReferenceResolution(reference);
        c->setMatchWidthOrHeight(match);
        return c;
    }
    // An element under `parent` with anchors, pivot, position and size (canvas units).
    RectTransform* MakeRect(const std::string& name, Component* parent, Vector2 anchorMin,
                            Vector2 anchorMax, Vector2 pivot, Vector2 position, Vector2 size) {
        GameObject* go = engine.scene().CreateGameObject(name, &parent->transform());
        auto* r = go->AddComponent<RectTransform>();
        r->setAnchorMin(anchorMin);
        r->setAnchorMax(anchorMax);
        r->setPivot(pivot);
        r->setAnchoredPosition(position);
        r->setSizeDelta(size);
        return r;
    }
    // A rectangle placed by its bottom-left corner in canvas units.
    RectTransform* MakeBox(const std::string& name, Component* parent, Rect r) {
        return MakeRect(name, parent, {0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.width, r.height});
    }

    void Frame(std::function<void()> in = {}) { FrameWithInput(engine, input, std::move(in)); }
    void MouseDown(Vector2 p) {
        Frame([p] {
            Input::SetMousePosition(p);
            Input::SetMouseButton(0, true);
        });
    }
    void MouseMove(Vector2 p) {
        Frame([p] { Input::SetMousePosition(p); });
    }
    void MouseUp(Vector2 p) {
        Frame([p] {
            Input::SetMousePosition(p);
            Input::SetMouseButton(0, false);
        });
    }
};

inline void ExpectRect(const Rect& got, const Rect& want, float tol = 0.01f) {
    EXPECT_NEAR(got.x, want.x, tol);
    EXPECT_NEAR(got.y, want.y, tol);
    EXPECT_NEAR(got.width, want.width, tol);
    EXPECT_NEAR(got.height, want.height, tol);
}

}  // namespace cs::test
