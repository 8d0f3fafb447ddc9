// A gamepad wins level 1: SDL's virtual joystick stands in for the pad's
// hardware only; its triggers reach the car through SDL's game-controller
// events, the game's window (SdlWindow, SdlInput) and the input axes, as a
// real pad's would. Frames step at exactly 1/60 s so the drive is the
// recorded one.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <string>

#include "app/GameContent.h"
#include "app/GameSystems.h"
#include "frontend/GarageParking.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/InputScript.h"
#include "platform/io/MemoryStore.h"
#include "platform/io/Store.h"
#include "platform/render/SdlWindow.h"
#include "platform/serialize/SceneLoader.h"
#include "progress/LevelsInfo.h"
#include "support/XvfbDisplay.h"

namespace cs {
namespace {

// The pad's trigger or stick axis for a script's axis line: "Vertical" on the
// triggers (right drives, left brakes), "Horizontal" on the left stick. A
// trigger's joystick axis spans the whole range, -32768 released to 32767
// fully pressed.
Sint16 TriggerRaw(float pressed) {
    return static_cast<Sint16>(-32768 + std::clamp(pressed, 0.f, 1.f) * 65535);
}

void PressAxis(SDL_Joystick* pad, const ScriptEvent& e) {
    if (e.name == "Vertical") {
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, TriggerRaw(e.value));
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, TriggerRaw(-e.value));
    } else {
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX,
                                   static_cast<Sint16>(e.value * 32767));
    }
}

TEST(GamepadE2e, TheTriggersOfAPadWinLevelOne) {
    if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
    XvfbDisplay display;
    ASSERT_TRUE(display.running()) << display.error();
    setenv("DISPLAY", display.name().c_str(), 1);

    ScriptParseResult script =
        LoadInputScript(std::string(LEVELS_TEST_DIR) + "/Level01Triggers.txt");
    ASSERT_TRUE(script.ok()) << script.error;

    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
    const int index = SDL_JoystickAttachVirtual(
        SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
    ASSERT_GE(index, 0) << SDL_GetError();
    SDL_Joystick* pad = SDL_JoystickOpen(index);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    // Triggers start released (SDL starts a virtual axis at its middle).
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, TriggerRaw(0));
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, TriggerRaw(0));

    UseGameContent(CURBSIDE_ASSET_DIR, CURBSIDE_GENERATED_DIR);
    MemoryStore store;
    Prefs::Use(&store);
    LevelsInfo::ResetStatics();
    LogSink log;
    {
        Engine engine;
        engine.scenes().SetBuildList({"Level1"});
        engine.scenes().SetSource(JsonSceneSource());
        SdlWindow window;
        ASSERT_TRUE(window.Open());
        engine.AddSubsystem(&window);
        GameSystems systems(engine, /*silentSound=*/true);
        GarageParking::CarID = 0;
        LevelsInfo::SetSingleSceneMode(true);
        LevelsInfo::LoadLevel(1);
        ASSERT_TRUE(engine.scenes().PerformPendingLoad(engine.scene()));
        size_t next = 0;
        while (!engine.quitRequested()) {
            const double now = engine.time().unscaledTime + 1e-9;
            for (; next < script.events.size() && script.events[next].time <= now; ++next) {
                const ScriptEvent& e = script.events[next];
                if (e.kind == ScriptEvent::Kind::Axis) PressAxis(pad, e);
                if (e.kind == ScriptEvent::Kind::Quit) engine.RequestQuit();
            }
            engine.Step(1.0 / 60.0);
        }
        engine.scene().DestroyAll();
    }
    EXPECT_TRUE(log.Contains("INPUT: gamepad")) << "the window never opened the pad";
    EXPECT_EQ(Prefs::GetInt("money", 0), 250);
    EXPECT_EQ(Prefs::GetString("levelStatus2", ""), "true");
    Prefs::Use(nullptr);
    SDL_JoystickClose(pad);
    SDL_JoystickDetachVirtual(index);
}

}  // namespace
}  // namespace cs
