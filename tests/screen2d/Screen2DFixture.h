#pragma once
// A flat screen in a headless engine: a "UICamera" (tagged as the main
// camera) at a given screen size, frames of 1/60 s with their input, and
// sprites made from a plain texture at 100 pixels per world unit.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "screen2d/MApplication.h"
#include "screen2d/MBanner.h"
#include "support/FrameInput.h"

namespace cs::test {

class Screen2DFixture : public ::testing::Test {
protected:
    LogSink log;  // keeps the expected "Banner file not found" of a test run off stderr
    Engine engine;
    FrameInput feed;
    Camera* camera = nullptr;

    Screen2DFixture() {
        Log::SetEchoToStderr(false);
        engine.AddSubsystem(&feed);
        MApplication::ResetForTests();
        MBanner::ResetForTests();
        GameObject* cam = engine.scene().CreateGameObject("UICamera");
        cam->setTag("MainCamera");
        camera = cam->AddComponent<Camera>();
        camera->orthographic = true;
        SetScreen(1280, 720, false);
    }
    ~Screen2DFixture() override {
        engine.RemoveSubsystem(&feed);
        MApplication::ResetForTests();
        MBanner::ResetForTests();
    }

    void SetScreen(int w, int h, bool banner) {
        Screen::SetSize(w, h);
        MApplication::instance().hasBanner = banner;
        MApplication::instance().resize();
    }
    void Frame(std::function<void()> input = nullptr) {
        FrameWithInput(engine, feed, std::move(input));
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(double s) {
        const double end = engine.time().time + s - 1e-6;
        while (engine.time().time < end) Frame();
    }

    // A w x h pixel picture (w/100 x h/100 world units) on a new object.
    static SpriteRef Picture(int w, int h) {
        return Sprite::FromTexture(std::make_shared<Texture>(w, h, std::vector<uint8_t>{}));
    }
    template <class T>
    T* Sprite(const std::string& name, int w, int h, Vector3 pos = {0, 0, 0},
              Transform* parent = nullptr) {
        GameObject* go = engine.scene().CreateGameObject(name, parent);
        go->transform().setPosition(pos);
        go->AddComponent<SpriteRenderer>()->sprite = Picture(w, h);
        return go->AddComponent<T>();
    }
};

}  // namespace cs::test
