/*
 * Translates in two stages: three runs of neighbouring keys are shifted by their offset from the
 * run's first key, and the remaining keys go through a switch. It keeps no state, so a key's press
 * and release give the same code.
 */
#include "platform/window/SdlKeys.h"

#include <SDL.h>

namespace cs {

KeyCode KeyFromSdlScancode(int scancode) {
    const auto sc = static_cast<SDL_Scancode>(scancode);
    // Letters, digits and function keys are contiguous in both tables.
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sc - SDL_SCANCODE_A));
    // SDL places 0 after 9, so the run starts at 1 and 0 has its own case below. The 5 key is four
    // past 1 and gives Alpha1 + 4.
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (sc - SDL_SCANCODE_1));
    // Stops at F12 because SDL numbers F13 and above in a separate block.
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        case SDL_SCANCODE_0:
            return KeyCode::Alpha0;
        case SDL_SCANCODE_ESCAPE:
            return KeyCode::Escape;
        case SDL_SCANCODE_AC_BACK:
            return KeyCode::Escape;  // the phone's back key
        case SDL_SCANCODE_RETURN:
            return KeyCode::Return;
        case SDL_SCANCODE_KP_ENTER:
            // Shares Return with the main key, so the game cannot tell the two apart.
            return KeyCode::Return;
        case SDL_SCANCODE_SPACE:
            return KeyCode::Space;
        case SDL_SCANCODE_BACKSPACE:
            return KeyCode::Backspace;
        case SDL_SCANCODE_TAB:
            return KeyCode::Tab;
        case SDL_SCANCODE_LEFT:
            return KeyCode::LeftArrow;
        case SDL_SCANCODE_RIGHT:
            return KeyCode::RightArrow;
        case SDL_SCANCODE_UP:
            return KeyCode::UpArrow;
        case SDL_SCANCODE_DOWN:
            return KeyCode::DownArrow;
        case SDL_SCANCODE_LSHIFT:
            return KeyCode::LeftShift;
        case SDL_SCANCODE_RSHIFT:
            return KeyCode::RightShift;
        case SDL_SCANCODE_LCTRL:
            return KeyCode::LeftControl;
        case SDL_SCANCODE_RCTRL:
            return KeyCode::RightControl;
        default:
            // SdlInput::Handle checks for this value and leaves Input untouched.
            return KeyCode::None;
    }
}

}  // namespace cs
