/*
 * Produces shared AudioClip objects from raw samples, from encoded bytes or from a resource path.
 * Load is the path scenes take: the field codec calls it, it looks in a weak cache, then finds,
 * reads and decodes the file and stores the result. Failures give a null clip and one log line,
 * and the codec turns that null into a FieldError.
 */
#include "platform/sound/AudioClip.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/serialize/FieldCodec.h"
#include "platform/sound/OggDecoder.h"
#include "platform/sound/WavDecoder.h"

namespace cs {
namespace {

// Load passes this same list to both Resources calls, so the file name used in messages and the
// bytes are looked up with the same candidates.
const std::vector<std::string> kExtensions = {".wav", ".ogg"};

// Weak, so a clip no scene uses any more gives its memory back. The cache is
// process-wide on purpose: it is content shared by every scene and engine and
// holds no scene objects, so engines cannot see each other's objects through it.
std::unordered_map<std::string, std::weak_ptr<AudioClip>>& Cache() {
    static std::unordered_map<std::string, std::weak_ptr<AudioClip>> cache;
    return cache;
}

void Fail(const std::string& fileName, const std::string& reason) {
    Log::Error("SOUND: " + fileName + ": " + reason);
}

}  // namespace

AudioClip::AudioClip(std::vector<int16_t> samples, int channels, int frequency, std::string name)
    : samples_(std::move(samples)),
      channels_(channels),
      frequency_(frequency),
      name_(std::move(name)) {}

AudioClipRef AudioClip::FromSamples(std::vector<int16_t> samples, int channels, int frequency,
                                    std::string name) {
    // The order matters: a channel count of 1 or 2 is settled before it is used as a divisor below
    // and in frames(), and a positive frequency keeps length() from dividing by zero. Five samples
    // in stereo leave one over and are refused.
    if (channels != 1 && channels != 2) {
        Fail(name, std::to_string(channels) + " channels (mono or stereo only)");
        return nullptr;
    }
    if (frequency <= 0) {
        Fail(name, "zero sample rate");
        return nullptr;
    }
    if (samples.empty() || samples.size() % channels != 0) {
        Fail(name, samples.empty() ? "no samples" : "samples are not whole frames");
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(samples), channels, frequency, std::move(name));
}

AudioClipRef AudioClip::Decode(std::string_view bytes, const std::string& fileName) {
    DecodedSound sound;
    std::string error;
    bool ok = false;
    // Input shorter than four bytes just gives a shorter view and no exception. Whatever lacks the
    // Ogg mark goes to the WAV decoder, which then supplies the error for unknown formats.
    if (bytes.substr(0, 4) == "OggS")
        ok = DecodeOgg(bytes, sound, error);
    else
        ok = DecodeWav(bytes, sound, error);
    if (!ok) {
        Fail(fileName, error);
        return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(sound.samples), sound.channels, sound.frequency,
                                       fileName);
}

AudioClipRef AudioClip::Load(const std::string& path) {
    auto& cache = Cache();
    // An entry can outlive its clip; lock() then gives null and the code goes on to load the file
    // again, replacing the entry at the end.
    if (auto it = cache.find(path); it != cache.end())
        if (AudioClipRef clip = it->second.lock()) return clip;
    std::optional<std::string> file = Resources::Find(path, kExtensions);
    std::optional<std::string> bytes =
        file ? Resources::LoadBytes(path, kExtensions) : std::nullopt;
    // A file that was not found and one that was found but could not be read both end here with
    // the same message.
    if (!bytes) {
        Fail(path, "sound not found (.wav or .ogg)");
        return nullptr;
    }
    AudioClipRef clip = Decode(*bytes, *file);
    if (!clip) return nullptr;
    // Decode named the clip after the file, extension included; from here on it carries the
    // resource path that scenes use.
    clip->name_ = path;
    // Reached only on success, so a failed path is not remembered: the next Load tries again and
    // logs again.
    cache[path] = clip;
    return clip;
}

void FieldCodec<AudioClipRef, void>::Read(const nlohmann::json& j, AudioClipRef& out,
                                          ReadContext&) {
    // Cleared first, so the old clip is gone on every way out: JSON null means no sound, and a
    // throw leaves the field null.
    out = nullptr;
    if (j.is_null()) return;
    if (!j.is_string()) throw FieldError("expected a sound path");
    out = AudioClip::Load(j.get<std::string>());
    if (!out) throw FieldError("sound '" + j.get<std::string>() + "' is missing or unreadable");
}

}  // namespace cs
