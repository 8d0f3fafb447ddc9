#pragma once
// Turns SDL events into the game's input state: keys, the primary mouse
// button and position, touch fingers, a gamepad's axes and buttons (as the
// keys of the menus) and the accelerometer. Positions become screen pixels, origin bottom-left.
#include <memory>

#include "platform/core/Math.h"
#include "platform/window/TouchFingers.h"

union SDL_Event;

namespace cs {

class SdlInput {
public:
    SdlInput();
    ~SdlInput();
    // Opens the first accelerometer, if the device has one.
    void OpenSensors();
    // `pointScale`: drawable pixels per window point; `drawable`: drawable size.
    void Handle(const SDL_Event& e, Vector2 pointScale, Vector2 drawable);
    // Ends every finger (the window lost focus).
    void CancelTouches();

private:
    void UpdateGamepadAxes();
    TouchFingers fingers_;
    struct Devices;
    std::unique_ptr<Devices> devices_;
};

}  // namespace cs
