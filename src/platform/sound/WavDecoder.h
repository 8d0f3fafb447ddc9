#pragma once
// RIFF/WAVE files with PCM samples, 8 or 16 bits, mono or stereo.
#include <string>
#include <string_view>

#include "platform/sound/DecodedSound.h"

namespace cs {

// Fills `out`, or returns false with a short reason in `error`.
bool DecodeWav(std::string_view bytes, DecodedSound& out, std::string& error);

}  // namespace cs
