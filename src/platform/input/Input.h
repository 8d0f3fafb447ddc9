#pragma once
// Input state for the current frame, fed by the window backend (SDL), by an
// input script (headless runs, tests) or by on-screen controls. The state is
// the running engine's own (a new engine starts with nothing held); without
// a running engine reads give the defaults and writes do nothing.
// Screen positions in pixels, origin bottom-left, y up.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Math.h"

namespace cs {

enum class KeyCode {
    None,
    Escape,
    Return,
    Space,
    Backspace,
    Tab,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    Count
};
// "Escape", "F1", "LeftArrow", "A", "Alpha1" ...; None when unknown.
KeyCode KeyFromName(const std::string& name);
const char* KeyName(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// Where an axis's value comes from this frame. Vehicles answer a player's
// keys and on-screen controls (pedals, steering arrows) with a feel of their
// own; every other source (a gamepad, an input script, the autopilot, tilt)
// is taken as the analogue value it is.
enum class AxisSource { None, Analogue, Keys, OnScreen };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position{0, 0};
    Vector2 deltaPosition{0, 0};
};

class Input {
public:
    // Read by the game.
    static bool GetKeyDown(KeyCode k);           // went down this frame
    static bool GetKey(KeyCode k);               // held
    static bool GetKeyUp(KeyCode k);             // went up this frame
    static bool GetMouseButtonDown(int button);  // 0 = primary
    static bool GetMouseButton(int button);
    static bool GetMouseButtonUp(int button);
    static Vector2 mousePosition();
    static int touchCount();
    static const Touch& GetTouch(int index);
    static const std::vector<Touch>& touches();
    // "Horizontal", "Vertical": -1 ... 1. The value is the on-screen/tilt value
    // while one is set (until ClearVirtualAxis), else -1/+1 while an arrow key
    // is held, else the gamepad/script value. Letters never feed an axis.
    static float GetAxis(const std::string& name);
    // What GetAxis(name) reads now: None when it is 0 with nothing set or held.
    static AxisSource GetAxisSource(const std::string& name);
    static Vector3 acceleration();  // device tilt in g; (0,0,-1) lying flat

    // Written by backends, scripts and on-screen controls.
    // Moves "down/up this frame" into the past; touches advance phases (a finger
    // that did not move is Stationary, an ended one is gone). Every input source
    // calls it before feeding a frame; calls after the first in one engine frame do nothing.
    static void BeginFrame();
    static void PressKey(KeyCode k);
    static void ReleaseKey(KeyCode k);
    static void SetMouseButton(int button, bool down);
    static void SetMousePosition(Vector2 p);
    static void SetTouch(int fingerId, TouchPhase phase, Vector2 position);
    static void SetAxis(const std::string& name, float value);  // device/script value
    // On-screen controls, tilt, the autopilot; `source` tells the on-screen controls from the rest.
    static void SetVirtualAxis(const std::string& name, float value,
                               AxisSource source = AxisSource::Analogue);
    static void ClearVirtualAxis(const std::string& name);
    static void SetAcceleration(Vector3 g);
    // Hides every key from the game for the rest of this frame (down, held,
    // up read false): a full-screen advert that has the input uses it.
    static void ConsumeKeys();
};

}  // namespace cs
