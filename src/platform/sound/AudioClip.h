#pragma once
// A decoded sound: 16-bit PCM samples, mono or stereo. Clips are loaded by
// resource path ("sounds/win", found as .wav or .ogg), cached while anything
// holds them, and shared. A missing or broken file gives nullptr and one
// error line naming the file.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/serialize/FieldCodecFwd.h"

namespace cs {

class AudioClip;
using AudioClipRef = std::shared_ptr<AudioClip>;

class AudioClip {
public:
    // Cached by path; the cache lets a clip go once nothing holds it.
    static AudioClipRef Load(const std::string& path);
    // Decodes WAV or Ogg Vorbis bytes (told apart by their header). `fileName`
    // names the file in the error line.
    static AudioClipRef Decode(std::string_view bytes, const std::string& fileName);
    // A clip from interleaved samples (generated sounds, tests); nullptr after
    // an error line when channels is not 1 or 2, frequency is not positive or
    // the samples are not whole frames.
    static AudioClipRef FromSamples(std::vector<int16_t> samples, int channels, int frequency,
                                    std::string name);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return frequency_; }  // frames per second
    int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
    float length() const {
        return static_cast<float>(frames()) / static_cast<float>(frequency_);
    }                                                                 // seconds
    const std::vector<int16_t>& samples() const { return samples_; }  // interleaved

    AudioClip(std::vector<int16_t> samples, int channels, int frequency, std::string name);

private:
    std::vector<int16_t> samples_;
    int channels_;
    int frequency_;
    std::string name_;
};

// Scenes name clips by resource path: "winSound": "sounds/win" (null for none).
template <>
struct FieldCodec<AudioClipRef> {
    static void Read(const nlohmann::json& j, AudioClipRef& out, ReadContext& ctx);
};

}  // namespace cs
