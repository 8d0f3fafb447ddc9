#pragma once
// A music channel: sits next to an AudioSource and plays at the music volume
// (0 ... 1, "off" is 0). Channels register under their object's name, at
// most one per name. The first channel is the main one (Instance); another
// channel made while it lives removes its object at the end of the frame,
// so menu music carried across a scene load is not doubled.
#include <string>
#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/serialize/ComponentRegistry.h"

namespace cs {

class AudioSource;

class MMusic : public Component {
public:
    CS_COMPONENT(MMusic)

    static inline Ref<MMusic> Instance;

    static float volume() { return _volume; }
    static void setVolume(float v);

    void play();
    // Stops the channel registered under `name`; no other is touched.
    static void stop(const std::string& name);
    static void stopAll();

    // The channel registered under `name`, or nullptr.
    static MMusic* Find(const std::string& name);
    static size_t registeredCount() { return musics_.size(); }

    AudioSource* source() const;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline float _volume = 1.f;
    static inline std::unordered_map<std::string, Ref<MMusic>> musics_;
    std::string registeredAs_;  // the name it holds in musics_, if any
    bool registered_ = false;
};

}  // namespace cs
