// A gamepad wins level 1: SDL's virtual joystick stands in for the pad's
// hardware only; its triggers reach the car through SDL's game-controller
// events, the game's window (SdlWindow, SdlInput) and the input axes, as a
// real pad's would. Frames step at exactly 1/60 s so the drive is the
// recorded one.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <memory>
#include <string>

#include "app/GameRun.h"
#include "frontend/GarageParking.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Screen.h"
#include "platform/input/InputScript.h"
#include "platform/io/Application.h"
#include "platform/io/MemoryStore.h"
#include "platform/io/Store.h"
#include "platform/serialize/SceneLoader.h"
#include "platform/window/SdlWindow.h"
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

// The pad's button for a key of a script's line: the menus' keys as a pad
// presses them.
SDL_GameControllerButton PadButtonFor(KeyCode key) {
    switch (key) {
        case KeyCode::UpArrow:
            return SDL_CONTROLLER_BUTTON_DPAD_UP;
        case KeyCode::DownArrow:
            return SDL_CONTROLLER_BUTTON_DPAD_DOWN;
        case KeyCode::Return:
            return SDL_CONTROLLER_BUTTON_A;
        case KeyCode::Escape:
            return SDL_CONTROLLER_BUTTON_B;
        default:
            return SDL_CONTROLLER_BUTTON_INVALID;
    }
}

// A virtual pad plugged in before the game's window opens, and a run of the
// game in that window that plays a script on the pad, frame by frame.
class GamepadE2e : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        display = std::make_unique<XvfbDisplay>();
        ASSERT_TRUE(display->running()) << display->error();
        setenv("DISPLAY", display->name().c_str(), 1);
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_JOYSTICK), 0) << SDL_GetError();
        index = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_AXIS_MAX,
                                          SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        // Triggers start released (SDL starts a virtual axis at its middle).
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, TriggerRaw(0));
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, TriggerRaw(0));
    }
    void TearDown() override {
        if (pad) SDL_JoystickClose(pad);
        if (index >= 0) SDL_JoystickDetachVirtual(index);
    }
    void Apply(const ScriptEvent& e, Engine& engine) {
        if (e.kind == ScriptEvent::Kind::Axis) PressAxis(pad, e);
        if (e.kind == ScriptEvent::Kind::Key &&
            PadButtonFor(e.key) != SDL_CONTROLLER_BUTTON_INVALID)
            SDL_JoystickSetVirtualButton(pad, PadButtonFor(e.key), e.down ? 1 : 0);
        if (e.kind == ScriptEvent::Kind::Quit) engine.RequestQuit();
    }
    // Plays the script on the pad from the first scene of the build list, or
    // straight in level 1; returns the active scene's name at the end.
    std::string Play(const std::string& scriptFile, bool straightIntoLevelOne) {
        ScriptParseResult script = LoadInputScript(scriptFile);
        EXPECT_TRUE(script.ok()) << script.error;
        std::string last;
        SdlWindow window;
        if (!window.Open()) {
            ADD_FAILURE() << "no window";
            return last;
        }
        // The game's run, polling the window, in frames of 1/60 s; offline,
        // so no advert comes between the grid and the level.
        GameRun run({.store = &store,
                     .offline = true,
                     .level = straightIntoLevelOne ? 1 : 0,
                     .subsystems = {&window}});
        EXPECT_TRUE(run.started());
        size_t next = 0;
        while (run.started() && !run.Finished()) {
            const double now = run.engine().time().unscaledTime + 1e-9;
            for (; next < script.events.size() && script.events[next].time <= now; ++next)
                Apply(script.events[next], run.engine());
            run.Step();
        }
        last = SceneManager::GetActiveScene().name;
        return last;
    }
    std::unique_ptr<XvfbDisplay> display;
    int index = -1;
    SDL_Joystick* pad = nullptr;
    MemoryStore store;
    LogSink log;
};

TEST_F(GamepadE2e, TheTriggersOfAPadWinLevelOne) {
    Play(std::string(LEVELS_TEST_DIR) + "/Level01Triggers.txt", true);
    EXPECT_TRUE(log.Contains("INPUT: gamepad")) << "the window never opened the pad";
    EXPECT_EQ(store.GetInt("money", 0), 250);
    EXPECT_EQ(store.GetString("levelStatus2", ""), "true");
}

// The keys-only walk through the menus (tests/e2e/menu/KeysOnly.txt), each
// key pressed as the pad's button for it: d-pad, A for Return, B for Escape.
TEST_F(GamepadE2e, ThePadsButtonsLeadThroughTheMenusIntoLevelOneAndBack) {
    const std::string last = Play(std::string(MENU_TEST_DIR) + "/KeysOnly.txt", false);
    EXPECT_TRUE(log.Contains("LEVEL: level 1 with car 0 'Hatchback'"));
    EXPECT_EQ(last, "MainMenu");
    EXPECT_EQ(store.GetInt("energy", -1), 29) << "the level was started from the grid";
}

}  // namespace
}  // namespace cs
