#pragma once
// What the sound layer asks of an audio backend: voices that play one clip
// each, and the listener's pose. Two backends exist: OpenAlDevice (a real
// sound card, or OpenAL Soft's loopback for tests) and SilentDevice (no card:
// the same states and time positions, no output).
#include <cstdint>
#include <memory>

#include "platform/core/Math.h"

namespace cs {

class AudioClip;

using VoiceId = uint32_t;  // 0 is "no voice"

enum class VoiceState { Stopped, Playing, Paused };

class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // "OpenAL Soft", "silent", ... for the start-up log line.
    virtual const char* name() const = 0;

    // Returns 0 when the backend has no voice left.
    virtual VoiceId CreateVoice() = 0;
    virtual void DestroyVoice(VoiceId voice) = 0;

    // Attaches a clip (or none); stops the voice and rewinds it. The voice
    // keeps the clip alive while it holds it.
    virtual void SetClip(VoiceId voice, std::shared_ptr<const AudioClip> clip) = 0;
    // Play starts from the beginning; Resume continues a paused voice.
    virtual void Play(VoiceId voice) = 0;
    virtual void Stop(VoiceId voice) = 0;
    virtual void Pause(VoiceId voice) = 0;
    virtual void Resume(VoiceId voice) = 0;

    virtual void SetGain(VoiceId voice, float gain) = 0;    // 0 ... 1
    virtual void SetPitch(VoiceId voice, float pitch) = 0;  // playback rate, 1 = as recorded
    virtual void SetLoop(VoiceId voice, bool loop) = 0;
    // 2D voices ignore position and distance; 3D voices fade with distance
    // between minDistance and maxDistance (metres), `rolloff` 0 ... 1 scaling
    // how strongly.
    virtual void SetSpatial(VoiceId voice, bool is3d, float rolloff, float minDistance,
                            float maxDistance) = 0;
    virtual void SetPosition(VoiceId voice, Vector3 worldPosition) = 0;

    virtual VoiceState State(VoiceId voice) const = 0;
    // Seconds into the clip; 0 when stopped.
    virtual double Offset(VoiceId voice) const = 0;

    // World pose of the ear (x right, y up, z forward).
    virtual void SetListener(Vector3 position, Vector3 forward, Vector3 up) = 0;

    // Once a frame with the real frame time (seconds). The silent backend
    // moves its voices on; a loopback device renders that much sound; a real
    // device runs on its own clock and ignores it.
    virtual void Advance(double realSeconds) = 0;
};

}  // namespace cs
