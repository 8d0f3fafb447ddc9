#pragma once
// Ogg Vorbis writer for mono sounds: the music and the longer tunes, which
// would be most of the game's download as PCM.
#include <string>
#include <vector>

namespace cs {

class OggFile {
public:
    // Samples are -1 ... 1 and are clamped. `quality` is Vorbis's VBR scale
    // (-0.1 ... 1). The stream ends on exactly the samples given, so a
    // decoded loop is as long as the one written. False when the encoder
    // refuses the settings or the file cannot be written.
    static bool Write(const std::string& fileName, const std::vector<float>& samples,
                      int sampleRate, float quality);
};

}  // namespace cs
