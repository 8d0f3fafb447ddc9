#pragma once
// An engine with the silent sound backend and helpers to make channels.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "../platform/sound/SoundTestClips.h"
#include "audio/MMusic.h"
#include "audio/MSoundParking.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/SilentDevice.h"
#include "platform/sound/SoundSystem.h"
#include "platform/vehicle/VehicleAudio.h"

namespace cs::test {

class ChannelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        auto device = std::make_unique<SilentDevice>();
        speakers = device.get();
        sound = std::make_unique<SoundSystem>(std::move(device));
        engine.AddSubsystem(sound.get());
    }
    void TearDown() override {
        engine.scene().DestroyAll();
        MSoundParking::setVolume(1);
        MMusic::setVolume(1);
    }

    // A channel of type T on a new object, its source holding a looping clip.
    template <class T>
    T* Channel(const std::string& name, bool play = true) {
        GameObject* go = CreateGameObject(name);
        auto* s = go->AddComponent<AudioSource>();
        s->playOnAwake = false;
        s->loop = true;
        s->clip = TestClip(2.0);
        T* channel = go->AddComponent<T>();
        if (play) s->Play();
        return channel;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.Step(1.0 / 60.0);
    }

    Engine engine;
    SilentDevice* speakers = nullptr;
    std::unique_ptr<SoundSystem> sound;
};

}  // namespace cs::test
