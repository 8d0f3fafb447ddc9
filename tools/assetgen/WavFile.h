#pragma once
// RIFF/WAVE writer for 16-bit PCM mono.
#include <string>
#include <vector>

namespace cs {

class WavFile {
public:
    // Samples are -1 ... 1 and are clamped; false when the file cannot be written.
    static bool Write(const std::string& fileName, const std::vector<float>& samples,
                      int sampleRate);
};

}  // namespace cs
