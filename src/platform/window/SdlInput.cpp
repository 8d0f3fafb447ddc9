/*
 * Each SDL event passes through Handle, which converts its values to the game's units and writes
 * them into Input. Keys and the mouse need only the event itself, while touch and the gamepad rely
 * on state kept between events: fingers_ gives each SDL finger a small id, lastTouch holds where
 * that id was last seen, and pad is the one open controller. Accelerometer events are ignored
 * until OpenSensors has opened the device, whereas a pad is opened by its own added event.
 */
#include "platform/window/SdlInput.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/window/SdlKeys.h"

namespace cs {

namespace {
// A raw value of 4915 falls just under this and reads as 0, while 4916 passes as about 0.15: the
// range is not stretched, so the output jumps there.
constexpr float kStickDeadZone = 0.15f;

// A pad's buttons press the keys the menus and levels already know: the
// d-pad the arrows, A Return, B and Back Escape (back), Start Escape (pause).
KeyCode KeyForPadButton(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP:
            return KeyCode::UpArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
            return KeyCode::DownArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
            return KeyCode::LeftArrow;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
            return KeyCode::RightArrow;
        case SDL_CONTROLLER_BUTTON_A:
            return KeyCode::Return;
        case SDL_CONTROLLER_BUTTON_B:
        case SDL_CONTROLLER_BUTTON_BACK:
        case SDL_CONTROLLER_BUTTON_START:
            return KeyCode::Escape;
        default:
            return KeyCode::None;
    }
}

float StickValue(Sint16 raw) {
    // Sint16 reaches one step further below zero than above, so -32768 / 32767 lands slightly
    // under -1 and is capped.
    float v = std::max(-1.f, raw / 32767.f);
    return std::fabs(v) < kStickDeadZone ? 0.f : v;
}
}  // namespace

struct SdlInput::Devices {
    SDL_GameController* pad = nullptr;
    SDL_Sensor* accel = nullptr;
    // CancelTouches has no finger event to take a position from, so it reads this. Handle writes
    // an id's slot right after acquiring the id, which keeps that lookup in range.
    std::vector<Vector2> lastTouch;  // by small finger id, for ended fingers
};

SdlInput::SdlInput() : devices_(std::make_unique<Devices>()) {}

SdlInput::~SdlInput() {
    if (devices_->pad) SDL_GameControllerClose(devices_->pad);
    if (devices_->accel) SDL_SensorClose(devices_->accel);
}

void SdlInput::OpenSensors() {
    for (int i = 0; i < SDL_NumSensors(); ++i) {
        if (SDL_SensorGetDeviceType(i) == SDL_SENSOR_ACCEL) {
            devices_->accel = SDL_SensorOpen(i);
            if (devices_->accel) Log::Info("INPUT: accelerometer opened");
            // Only the first accelerometer is tried, even if it fails to open; accel then stays
            // null and Handle ignores sensor events.
            return;
        }
    }
}

void SdlInput::CancelTouches() {
    // Fingers still down are reported as canceled, then forgotten.
    for (const TouchFingers::Held& h : fingers_.held())
        Input::SetTouch(h.id, TouchPhase::Canceled, devices_->lastTouch[static_cast<size_t>(h.id)]);
    // Must come after the loop, which walks the held fingers.
    fingers_.Clear();
}

void SdlInput::UpdateGamepadAxes() {
    SDL_GameController* pad = devices_->pad;
    if (!pad) return;
    Input::SetAxis("Horizontal",
                   StickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)));
    // Triggers drive and brake; without them the left stick's y does (stick up is negative in SDL).
    float rt = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT) / 32767.f;
    float lt = SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT) / 32767.f;
    // Right trigger full and left one half pressed gives 1 - 0.5 = 0.5. A difference of 0.05 or
    // less, which includes both pressed equally, leaves the axis to the stick.
    float triggers = rt - lt;
    float vertical = std::fabs(triggers) > 0.05f
                         ? triggers
                         : -StickValue(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY));
    Input::SetAxis("Vertical", std::clamp(vertical, -1.f, 1.f));
}

void SdlInput::Handle(const SDL_Event& e, Vector2 pointScale, Vector2 drawable) {
    auto toScreen = [&](float x, float y) {
        // With a scale of 2 and a drawable 1440 high, the window point (100, 50) becomes (200,
        // 1340).
        return Vector2(x * pointScale.x, drawable.y - y * pointScale.y);
    };
    switch (e.type) {
        case SDL_KEYDOWN:
            if (!e.key.repeat)
                if (KeyCode k = KeyFromSdlScancode(e.key.keysym.scancode); k != KeyCode::None)
                    Input::PressKey(k);
            break;
        case SDL_KEYUP:
            if (KeyCode k = KeyFromSdlScancode(e.key.keysym.scancode); k != KeyCode::None)
                Input::ReleaseKey(k);
            break;
        case SDL_MOUSEMOTION:
            Input::SetMousePosition(
                toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT) {
                Input::SetMousePosition(
                    toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
                Input::SetMouseButton(0, e.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are 0 ... 1 of the window from its top-left.
            Vector2 p(e.tfinger.x * drawable.x, (1.f - e.tfinger.y) * drawable.y);
            auto remember = [this, p](int id) {
                if (devices_->lastTouch.size() <= static_cast<size_t>(id))
                    devices_->lastTouch.resize(id + 1);
                devices_->lastTouch[static_cast<size_t>(id)] = p;
            };
            if (e.type == SDL_FINGERDOWN) {
                int id = fingers_.Acquire(e.tfinger.fingerId);
                remember(id);
                Input::SetTouch(id, TouchPhase::Began, p);
            } else if (e.type == SDL_FINGERMOTION) {
                // A negative id means the finger is not held, and its motion is dropped.
                if (int id = fingers_.Find(e.tfinger.fingerId); id >= 0) {
                    remember(id);
                    Input::SetTouch(id, TouchPhase::Moved, p);
                }
            } else {
                if (int id = fingers_.Release(e.tfinger.fingerId); id >= 0)
                    Input::SetTouch(id, TouchPhase::Ended, p);
            }
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            if (!devices_->pad) {
                // In an added event this field is a device index, but in a removed event it is an
                // instance id, hence the different lookup there. Further pads are ignored while
                // one is open.
                devices_->pad = SDL_GameControllerOpen(e.cdevice.which);
                if (devices_->pad)
                    Log::Info(std::string("INPUT: gamepad ") +
                              SDL_GameControllerName(devices_->pad));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (devices_->pad && SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(
                                     devices_->pad)) == e.cdevice.which) {
                SDL_GameControllerClose(devices_->pad);
                devices_->pad = nullptr;
                // A closed pad sends no more motion events, so without this its last stick or
                // trigger position would stay in Input.
                Input::SetAxis("Horizontal", 0);
                Input::SetAxis("Vertical", 0);
            }
            break;
        case SDL_CONTROLLERAXISMOTION:
            // Reads the axes afresh instead of using the one that moved, since Vertical is chosen
            // from both triggers and the stick together.
            UpdateGamepadAxes();
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            if (KeyCode k = KeyForPadButton(e.cbutton.button); k != KeyCode::None)
                e.type == SDL_CONTROLLERBUTTONDOWN ? Input::PressKey(k) : Input::ReleaseKey(k);
            break;
        case SDL_SENSORUPDATE:
            if (devices_->accel && e.sensor.which == SDL_SensorGetInstanceID(devices_->accel)) {
                // SDL reports the push against gravity in m/s^2; the game wants
                // the pull in g, (0, 0, -1) for a phone lying face up.
                const float* d = e.sensor.data;
                // A phone lying face up reports about (0, 0, 9.81), which becomes (0, 0, -1).
                Input::SetAcceleration(-Vector3(d[0], d[1], d[2]) / SDL_STANDARD_GRAVITY);
            }
            break;
        default:
            break;
    }
}

}  // namespace cs
