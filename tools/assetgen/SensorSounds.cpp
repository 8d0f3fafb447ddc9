#include "SensorSounds.h"

#include <algorithm>
#include <cmath>

#include "Output.h"

namespace cs::sound {

namespace {
constexpr int kRate = 22050;
// The piezo's pitch: high enough to cut through the engine, a whole number
// of cycles in the tone's loop so it has no seam.
constexpr float kHz = 2100.f;

// A piezo buzzer: a square-ish wave (odd harmonics, soft above the third).
float Piezo(float t) {
    const float w = kTwoPi * kHz * t;
    return std::sin(w) + 0.22f * std::sin(3 * w) + 0.06f * std::sin(5 * w);
}
}  // namespace

// 70 ms: a 3 ms rise, a flat middle, a 10 ms fall, so a quick train of them
// still reads as separate beeps.
Track SensorBeep() {
    constexpr float kLength = 0.07f;
    Track track(kRate, kLength, false);
    track.Add(0, kLength, [](float t) {
        const float env = std::min({1.f, t / 0.003f, (kLength - t) / 0.01f});
        return 0.5f * std::max(0.f, env) * Piezo(t);
    });
    return track;
}

// The steady tone: 0.5 s of the same buzzer, looped.
Track SensorTone() {
    Track track(kRate, 0.5f, true);
    track.Add(0, 0.5f, [](float t) { return 0.5f * Piezo(t); });
    return track;
}

}  // namespace cs::sound

namespace cs {

void WriteSensorSounds(Output& out) {
    out.Wav("sounds/sensor_beep", sound::SensorBeep().samples(), 22050);
    out.Wav("sounds/sensor_tone", sound::SensorTone().samples(), 22050);
}

}  // namespace cs
