#pragma once
// A sound-effect channel: sits next to an AudioSource, registers itself in
// the class-wide list of channels and plays at the sound-effect volume
// (0 ... 1, "off" is 0). Writing the volume reaches every live channel at
// once, and the car's engine and impact sounds through VehicleAudio.
//
// Paused channels: pauseAll() remembers the channels it paused and
// resumeAll() continues them where they stopped. The list of paused channels
// lives as long as the process, like the list of channels, and a volume
// change does not forget it: sound switched off and on again while the game
// is paused still resumes every channel that was playing.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/serialize/ComponentRegistry.h"

namespace cs {

class AudioSource;

class MSoundParking : public Component {
public:
    CS_COMPONENT(MSoundParking)

    static float volume() { return _volume; }
    static void setVolume(float v);

    void play();
    void stop();
    // Stops the first registered channel whose object is named `name`.
    static void stop(const std::string& name);
    static void stopAll();
    static void pauseAll();
    static void resumeAll();

    // The first registered channel whose object is named `name`, or nullptr.
    static MSoundParking* Find(const std::string& name);
    // Live channels in creation order.
    static const std::vector<Ref<MSoundParking>>& sounds() { return sounds_; }
    static const std::vector<Ref<MSoundParking>>& soundsResume() { return soundsResume_; }

    AudioSource* source() const;

    void Awake() override;
    void OnDestroy() override;

private:
    static inline float _volume = 1.f;
    static inline std::vector<Ref<MSoundParking>> sounds_;
    static inline std::vector<Ref<MSoundParking>> soundsResume_;
};

}  // namespace cs
