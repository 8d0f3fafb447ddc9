#pragma once
// Silent clips of a given length for playback tests: only their timing matters.
#include <string>
#include <vector>

#include "platform/sound/AudioClip.h"

namespace cs {

inline AudioClipRef TestClip(double seconds, int channels = 1, int frequency = 22050) {
    auto frames = static_cast<size_t>(seconds * frequency + 0.5);
    return AudioClip::FromSamples(std::vector<int16_t>(frames * channels), channels, frequency,
                                  "test" + std::to_string(seconds));
}

}  // namespace cs
