#pragma once
// SDL scancodes (physical key positions) to the game's key codes.
#include "platform/input/Input.h"

namespace cs {

// KeyCode::None for keys the game does not know.
KeyCode KeyFromSdlScancode(int scancode);

}  // namespace cs
