#pragma once
// A sound in the scene: its own clip (Play, Stop, Pause, UnPause) and any
// number of one-shots on top (PlayOneShot), which mix and never cut each
// other or the source's clip. The source's volume, pitch and position apply
// to its one-shots too. Backend voices are taken from the SoundSystem when
// first needed and updated only when something changed.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/AudioDevice.h"

namespace cs {

class SoundSystem;

class AudioSource : public Component {
public:
    CS_COMPONENT(AudioSource)

    AudioClipRef clip;
    float volume = 1.f;  // 0 ... 1
    float pitch = 1.f;   // playback rate; 2 = an octave up and twice as fast
    bool loop = false;
    bool playOnAwake = true;    // plays `clip` when the source is enabled
    float spatialBlend = 0.f;   // 0 = 2D (on the ear), 1 = 3D (placed and fading with distance)
    float minDistance = 1.f;    // metres: full volume up to here
    float maxDistance = 500.f;  // metres: no further fading beyond here

    // Plays `clip` from its beginning (a disabled source plays nothing).
    void Play();
    // Stops the clip and this source's one-shots.
    void Stop();
    // Pause holds the clip and one-shots where they are; UnPause goes on from there.
    void Pause();
    void UnPause();
    // The clip or a one-shot is sounding (not while paused).
    bool isPlaying() const;
    bool isPaused() const;
    // Seconds into the source's own clip.
    float time() const;
    // How many of this source's one-shots are sounding now.
    int playingOneShots() const;

    // Plays `oneShot` once over whatever plays, at volume × volumeScale.
    void PlayOneShot(const AudioClipRef& oneShot, float volumeScale = 1.f);

    // Plays a clip once from a temporary 3D source at a world point; the
    // temporary object removes itself when the clip has ended.
    static void PlayClipAtPoint(const AudioClipRef& clip, Vector3 point, float volume = 1.f);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~AudioSource() override;

private:
    friend class SoundSystem;

    // What was last pushed to the voices, to push only changes.
    struct Applied {
        float gain = -1, pitch = -1, blend = -1, minDistance = -1, maxDistance = -1;
        bool loop = false;
        uint64_t transformVersion = ~0ull;
    };

    bool Bind();  // takes a voice from the current SoundSystem; false without one
    void Release();
    // Called once a frame by the SoundSystem and before each play: pushes changed settings.
    void Sync();
    void ApplyTo(VoiceId voice, float gain) const;
    float Gain() const;
    float Pitch() const;
    bool Is3d() const { return spatialBlend > 0.f; }

    SoundSystem* system_ = nullptr;
    VoiceId voice_ = 0;
    AudioClip* voiceClip_ = nullptr;  // the clip attached to voice_
    Applied applied_;
    size_t systemIndex_ = 0;       // place in the system's list of bound sources
    bool removeWhenDone_ = false;  // a PlayClipAtPoint source
};

}  // namespace cs
