/*
 * Plays clips through OpenAL, either on the default output device or on a loopback device that
 * renders only when Advance is called. Callers hold voice numbers, which Find turns into OpenAL
 * sources after making this device's context current; for an unknown or freed number the setters
 * do nothing and the queries answer stopped or 0. SetClip uploads a clip's samples on first use
 * into a buffer that voices share. The Impl owns the sources, buffers, context and device and
 * frees them in that order.
 */
#include "platform/sound/OpenAlDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>
#include <unordered_map>
#include <vector>

#include "platform/sound/AudioClip.h"

namespace cs {

struct OpenAlDevice::Impl {
    struct Voice {
        ALuint source = 0;
        // Besides keeping the samples, this stops the weak pointer in `buffers` from expiring, so
        // a buffer still attached to a voice is not deleted.
        std::shared_ptr<const AudioClip> clip;
        bool is3d = false;
        // Remembered for 2D voices too, so SetSpatial can place the voice when it turns 3D.
        Vector3 position{0, 0, 0};
    };
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        ALuint id = 0;
    };

    ALCdevice* device = nullptr;
    ALCcontext* context = nullptr;
    std::vector<Voice> voices;  // id = index + 1; source 0 marks a free slot
    std::unordered_map<const AudioClip*, Buffer> buffers;

    // Loopback only: the mixer runs when Advance asks it to.
    LPALCRENDERSAMPLESSOFT render = nullptr;
    int frequency = 0;
    // The part of a frame left over between Advance calls.
    double pendingFrames = 0;
    std::vector<ALshort> scratch;

    // The order matters: OpenAL refuses to delete a buffer that a source still uses, and a device
    // can't be closed while it has a context. Null handles are skipped, so a half-opened Impl can
    // simply be dropped.
    ~Impl() {
        Bind();
        for (Voice& v : voices)
            if (v.source) alDeleteSources(1, &v.source);
        for (auto& [clip, b] : buffers) alDeleteBuffers(1, &b.id);
        if (alcGetCurrentContext() == context) alcMakeContextCurrent(nullptr);
        if (context) alcDestroyContext(context);
        if (device) alcCloseDevice(device);
    }

    // Several devices may live in one process (tests); calls go to ours.
    void Bind() const {
        if (context && alcGetCurrentContext() != context) alcMakeContextCurrent(context);
    }

    // Also makes our context current, so callers can go straight on to AL calls. The pointer holds
    // only until CreateVoice grows the vector.
    Voice* Find(VoiceId id) {
        if (id == 0 || id > voices.size() || voices[id - 1].source == 0) return nullptr;
        Bind();
        return &voices[id - 1];
    }

    // One AL buffer per clip, shared by every voice that plays it. Buffers of
    // clips that are gone are dropped when a new one is made.
    ALuint BufferFor(const std::shared_ptr<const AudioClip>& clip) {
        auto it = buffers.find(clip.get());
        // The map is keyed by address, which a new clip could take over from a dead one; the
        // expired weak pointer shows that the entry belongs to the old clip.
        if (it != buffers.end() && !it->second.clip.expired()) return it->second.id;
        for (auto i = buffers.begin(); i != buffers.end();) {
            if (i->second.clip.expired()) {
                alDeleteBuffers(1, &i->second.id);
                i = buffers.erase(i);
            } else {
                ++i;
            }
        }
        ALuint id = 0;
        alGenBuffers(1, &id);
        // By default OpenAL places only mono buffers in space; a stereo clip plays without a
        // position even on a 3D voice.
        ALenum format = clip->channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
        const auto& s = clip->samples();
        // OpenAL copies the samples here. The size is in bytes: one second of stereo at 44100 is
        // 88200 samples, or 176400 bytes.
        alBufferData(id, format, s.data(), static_cast<ALsizei>(s.size() * sizeof(int16_t)),
                     clip->frequency());
        buffers[clip.get()] = Buffer{clip, id};
        return id;
    }

    // Also catches a failed alcCreateContext, so callers pass on its result unchecked.
    bool Start() {
        if (!context || !alcMakeContextCurrent(context)) return false;
        // Gain is min / (min + rolloff * (d - min)), with the distance d held between min and max:
        // min 1, rolloff 1 and d 4 give 0.25.
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
        alDopplerFactor(0.f);  // pitch is the game's to set (engine rpm), not the car's speed
        return alGetError() == AL_NO_ERROR;
    }
};

namespace {

// What the game plays: plain voices, no effect sends (reverb and the like)
// and no HRTF, whose filters and tables OpenAL Soft would otherwise set up
// for every voice it keeps. The browser's OpenAL has neither to turn off.
// Zero-terminated, to go on the end of a list.
#if defined(ALC_MAX_AUXILIARY_SENDS) && defined(ALC_HRTF_SOFT)
constexpr ALCint kMixerAttributes[] = {ALC_MAX_AUXILIARY_SENDS, 0, ALC_HRTF_SOFT, ALC_FALSE, 0};
#else
// Still five entries, because OpenLoopback copies the first four by index; the first zero ends the
// list.
constexpr ALCint kMixerAttributes[] = {0, 0, 0, 0, 0};
#endif

// The game's world is left-handed (z forward); OpenAL's is right-handed with
// the ear looking down -z, so z changes sign on the way in.
void ToAl(Vector3 v, ALfloat out[3]) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = -v.z;
}

}  // namespace

OpenAlDevice::OpenAlDevice(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
// Defined here, where Impl is complete, as unique_ptr needs that to delete it.
OpenAlDevice::~OpenAlDevice() = default;

std::unique_ptr<OpenAlDevice> OpenAlDevice::Open() {
    auto impl = std::make_unique<Impl>();
    impl->device = alcOpenDevice(nullptr);
    if (!impl->device) return nullptr;
    impl->context = alcCreateContext(impl->device, kMixerAttributes);
    if (!impl->Start()) return nullptr;
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(impl)));
}

std::unique_ptr<OpenAlDevice> OpenAlDevice::OpenLoopback(int frequency) {
    // Loopback is an extension, so its functions are looked up at run time and may be absent.
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) return nullptr;
    auto open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    auto render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (!open || !render) return nullptr;
    auto impl = std::make_unique<Impl>();
    impl->device = open(nullptr);
    if (!impl->device) return nullptr;
    // The format must match the scratch buffer: two 16-bit samples per frame. A wider one would
    // make the render call write past its end.
    const ALCint attrs[] = {ALC_FORMAT_CHANNELS_SOFT,
                            ALC_STEREO_SOFT,
                            ALC_FORMAT_TYPE_SOFT,
                            ALC_SHORT_SOFT,
                            ALC_FREQUENCY,
                            frequency,
                            kMixerAttributes[0],
                            kMixerAttributes[1],
                            kMixerAttributes[2],
                            kMixerAttributes[3],
                            0};
    impl->context = alcCreateContext(impl->device, attrs);
    if (!impl->Start()) return nullptr;
    impl->render = render;
    impl->frequency = frequency;
    impl->scratch.resize(2 * 1024);
    return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(impl)));
}

const char* OpenAlDevice::name() const {
    return impl_->render ? "OpenAL Soft loopback" : "OpenAL Soft";
}

VoiceId OpenAlDevice::CreateVoice() {
    impl_->Bind();
    // Clears any earlier error, so the check below judges alGenSources alone.
    alGetError();
    ALuint source = 0;
    alGenSources(1, &source);
    if (alGetError() != AL_NO_ERROR || source == 0) return 0;
    auto& voices = impl_->voices;
    // Freed slots are used again, so an id must not be kept after DestroyVoice: it may come to
    // name another voice.
    size_t slot = 0;
    while (slot < voices.size() && voices[slot].source != 0) ++slot;
    if (slot == voices.size()) voices.emplace_back();
    voices[slot] = Impl::Voice{};
    voices[slot].source = source;
    // Start as a 2D voice: on the ear, no fading.
    alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
    alSourcef(source, AL_ROLLOFF_FACTOR, 0.f);
    return static_cast<VoiceId>(slot + 1);
}

void OpenAlDevice::DestroyVoice(VoiceId voice) {
    if (Impl::Voice* v = impl_->Find(voice)) {
        alDeleteSources(1, &v->source);
        *v = Impl::Voice{};
    }
}

void OpenAlDevice::SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) {
    if (Impl::Voice* v = impl_->Find(voice)) {
        alSourceStop(v->source);
        // The old clip is released only after the source has let go of its buffer. Released
        // earlier, it could expire and BufferFor would try to delete a buffer still attached.
        alSourcei(v->source, AL_BUFFER, clip ? static_cast<ALint>(impl_->BufferFor(clip)) : 0);
        v->clip = std::move(clip);
    }
}

void OpenAlDevice::Play(VoiceId voice) {
    if (Impl::Voice* v = impl_->Find(voice); v && v->clip) {
        // Without the rewind, a paused source would continue from where it was held.
        alSourceRewind(v->source);
        alSourcePlay(v->source);
    }
}

void OpenAlDevice::Stop(VoiceId voice) {
    if (Impl::Voice* v = impl_->Find(voice)) alSourceStop(v->source);
}

void OpenAlDevice::Pause(VoiceId voice) {
    if (Impl::Voice* v = impl_->Find(voice); v && State(voice) == VoiceState::Playing)
        alSourcePause(v->source);
}

void OpenAlDevice::Resume(VoiceId voice) {
    // alSourcePlay would restart a playing voice and start a stopped one, so only a paused voice
    // gets through.
    if (Impl::Voice* v = impl_->Find(voice); v && State(voice) == VoiceState::Paused)
        alSourcePlay(v->source);
}

void OpenAlDevice::SetGain(VoiceId voice, float gain) {
    if (Impl::Voice* v = impl_->Find(voice)) alSourcef(v->source, AL_GAIN, gain);
}

void OpenAlDevice::SetPitch(VoiceId voice, float pitch) {
    if (Impl::Voice* v = impl_->Find(voice)) alSourcef(v->source, AL_PITCH, pitch);
}

void OpenAlDevice::SetLoop(VoiceId voice, bool loop) {
    if (Impl::Voice* v = impl_->Find(voice))
        alSourcei(v->source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
}

void OpenAlDevice::SetSpatial(VoiceId voice, bool is3d, float rolloff, float minDistance,
                              float maxDistance) {
    Impl::Voice* v = impl_->Find(voice);
    if (!v) return;
    v->is3d = is3d;
    // A 2D voice sits at zero relative to the listener, which is on the ear; with a rolloff of 0
    // it doesn't fade.
    ALfloat p[3] = {0, 0, 0};
    if (is3d) ToAl(v->position, p);
    alSourcei(v->source, AL_SOURCE_RELATIVE, is3d ? AL_FALSE : AL_TRUE);
    alSourcefv(v->source, AL_POSITION, p);
    alSourcef(v->source, AL_ROLLOFF_FACTOR, is3d ? rolloff : 0.f);
    alSourcef(v->source, AL_REFERENCE_DISTANCE, minDistance);
    alSourcef(v->source, AL_MAX_DISTANCE, maxDistance);
}

void OpenAlDevice::SetPosition(VoiceId voice, Vector3 worldPosition) {
    Impl::Voice* v = impl_->Find(voice);
    if (!v) return;
    v->position = worldPosition;
    if (!v->is3d) return;
    ALfloat p[3];
    ToAl(worldPosition, p);
    alSourcefv(v->source, AL_POSITION, p);
}

VoiceState OpenAlDevice::State(VoiceId voice) const {
    Impl::Voice* v = impl_->Find(voice);
    if (!v) return VoiceState::Stopped;
    // Preset in case the query fails. A source that has never played is in AL_INITIAL, which also
    // counts as stopped below.
    ALint state = AL_STOPPED;
    alGetSourcei(v->source, AL_SOURCE_STATE, &state);
    if (state == AL_PLAYING) return VoiceState::Playing;
    if (state == AL_PAUSED) return VoiceState::Paused;
    return VoiceState::Stopped;
}

double OpenAlDevice::Offset(VoiceId voice) const {
    Impl::Voice* v = impl_->Find(voice);
    if (!v || !v->clip) return 0;
    ALint frames = 0;
    // The offset counts the clip's own frames, so pitch doesn't distort it: frame 22050 of a 44100
    // clip is 0.5 seconds.
    alGetSourcei(v->source, AL_SAMPLE_OFFSET, &frames);
    return frames / static_cast<double>(v->clip->frequency());
}

void OpenAlDevice::SetListener(Vector3 position, Vector3 forward, Vector3 up) {
    impl_->Bind();
    ALfloat p[3];
    ToAl(position, p);
    // OpenAL takes six numbers here, forward first and then up.
    ALfloat orientation[6];
    ToAl(forward, orientation);
    ToAl(up, orientation + 3);
    alListenerfv(AL_POSITION, p);
    alListenerfv(AL_ORIENTATION, orientation);
}

void OpenAlDevice::Advance(double realSeconds) {
    if (!impl_->render) return;
    impl_->Bind();
    impl_->pendingFrames += realSeconds * impl_->frequency;
    // Whole frames are rendered and the rest carried over: at 44100, 0.016 s is 705.6 frames, so
    // 705 now and 706 next time. The small addition keeps a rounding error just below a whole
    // number from costing a frame.
    auto frames = static_cast<long>(std::floor(impl_->pendingFrames + 1e-6));
    impl_->pendingFrames -= frames;
    const long chunk = static_cast<long>(impl_->scratch.size() / 2);
    // Rendering is what moves the voices on; each round overwrites the scratch buffer. With room
    // for 1024 frames, 2500 go as 1024, 1024 and 452.
    while (frames > 0) {
        long n = frames < chunk ? frames : chunk;
        impl_->render(impl_->device, impl_->scratch.data(), static_cast<ALCsizei>(n));
        frames -= n;
    }
}

}  // namespace cs
