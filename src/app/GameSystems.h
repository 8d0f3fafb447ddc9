#pragma once
// The engine subsystems every run of the game uses: physics, animation, UI,
// sound. Each one's phase (Engine.h) gives its place in the frame.
#include "platform/anim/AnimationSystem.h"
#include "platform/core/Engine.h"
#include "platform/input/InputScript.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/sound/SoundSystem.h"
#include "platform/ui/UiSystem.h"

namespace cs {

struct GameSystems {
    // silentSound: no audio device is opened (headless runs, tools).
    GameSystems(Engine& engine, bool silentSound)
        : GameSystems(engine, OpenAudioDevice(SoundOptions{.silent = silentSound})) {}
    // With an audio device opened beforehand (OpenAudioDevice).
    GameSystems(Engine& engine, std::unique_ptr<AudioDevice> audio)
        : physics(engine), sound(std::move(audio)) {
        engine.AddSubsystem(&physics);
        engine.AddSubsystem(&animation);
        engine.AddSubsystem(&ui);
        engine.AddSubsystem(&sound);
    }
    // "click NAME" lines of a script land on the UI object of that name.
    void AimClicks(InputScriptPlayer& script) {
        script.locate = [this](const std::string& name) { return ui.ScreenCenterOf(name); };
    }

    PhysicsWorld physics;
    AnimationSystem animation;
    UiSystem ui;
    SoundSystem sound;
};

}  // namespace cs
