#pragma once
// Samples as a decoder hands them over, before they become an AudioClip.
#include <cstdint>
#include <vector>

namespace cs {

struct DecodedSound {
    std::vector<int16_t> samples;  // interleaved
    int channels = 0;
    int frequency = 0;  // frames per second
};

}  // namespace cs
