#pragma once
// Ogg Vorbis files, decoded whole (stb_vorbis), mono or stereo.
#include <string>
#include <string_view>

#include "platform/sound/DecodedSound.h"

namespace cs {

// Fills `out`, or returns false with a short reason in `error`.
bool DecodeOgg(std::string_view bytes, DecodedSound& out, std::string& error);

}  // namespace cs
