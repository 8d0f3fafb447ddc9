/*
 * Keeps the stored profile value, the live audio volume and the on-screen controls in step. Start
 * carries the values from profile to audio to controls; a toggle or slider writes profile and
 * audio, then the indicators are redrawn from the audio volume.
 */
#include "frontend/SoundSettings.h"

#include "audio/MMusic.h"
#include "audio/MSoundParking.h"
#include "screen2d/MApplication.h"

namespace cs {
namespace {

void Show(const Ref<GameObject>& on, const Ref<GameObject>& off, float volume) {
    if (on) on->SetActive(volume > 0.f);
    if (off) off->SetActive(volume == 0.f);
}

// The sliders show the volume without calling their change handlers, which
// would write the same value back to the store.
void ShowOn(const Ref<Slider>& slider, float volume) {
    if (slider) slider->SetValueWithoutNotify(volume);
}

}  // namespace

void SoundSettings::ShowIndicators() {
    Show(soundOn, soundOff, MSoundParking::volume());
    Show(musicOn, musicOff, MMusic::volume());
}

void SoundSettings::Start() {
    BaseProfile& profile = MApplication::instance().profile;
    // The audio volumes are set before the controls are drawn, because the controls read them back
    // from there.
    MSoundParking::setVolume(profile.soundVolume());
    MMusic::setVolume(profile.musicVolume());
    ShowOn(soundVolume, MSoundParking::volume());
    ShowOn(musicVolume, MMusic::volume());
    ShowIndicators();
}

void SoundSettings::Sound() {
    // From 0.4 a press gives 0 and the next gives 1; the earlier 0.4 is not remembered.
    float x = MSoundParking::volume() == 0.f ? 1.f : 0.f;
    MApplication::instance().profile.setSoundVolume(x);
    MSoundParking::setVolume(x);
    ShowOn(soundVolume, MSoundParking::volume());
    ShowIndicators();
}

void SoundSettings::Music() {
    float x = MMusic::volume() == 0.f ? 1.f : 0.f;
    MApplication::instance().profile.setMusicVolume(x);
    MMusic::setVolume(x);
    ShowOn(musicVolume, MMusic::volume());
    ShowIndicators();
}

// The slider already shows the new value, so only the indicators need redrawing. Without a slider
// there is no value to read, and the stored volume stays as it is.
void SoundSettings::SoundSlider_OnUpdate() {
    if (!soundVolume) return;
    float v = soundVolume->value();
    MApplication::instance().profile.setSoundVolume(v);
    MSoundParking::setVolume(v);
    ShowIndicators();
}

void SoundSettings::MusicSlider_OnUpdate() {
    if (!musicVolume) return;
    float v = musicVolume->value();
    MApplication::instance().profile.setMusicVolume(v);
    MMusic::setVolume(v);
    ShowIndicators();
}

}  // namespace cs
