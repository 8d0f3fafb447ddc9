#pragma once
// Building blocks of the synthesised voices: pitches, envelopes and
// band-limited waves (summed harmonics, so nothing aliases when the game
// pitches a sound up).
#include <algorithm>
#include <cmath>

#include "Track.h"

namespace cs::voice {

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
inline float Note(float midi) {
    return 440.f * std::pow(2.f, (midi - 69.f) / 12.f);
}

// Linear rise over `attack` seconds then exponential fall with time constant `decay`.
inline float Pluck(float t, float attack, float decay) {
    return (t < attack ? t / attack : 1.f) * std::exp(-std::max(0.f, t - attack) / decay);
}

// Attack, decay to `sustain`, held until `length`, then released.
float Adsr(float t, float attack, float decay, float sustain, float length, float release);

// Sum of harmonics 1 ... n of `phase` (radians) with amplitude 1/k^tilt;
// odd harmonics only when `oddOnly`. Harmonics above `nyquist` are left out.
float Harmonics(float phase, float hz, int n, float tilt, bool oddOnly, float nyquist);

// A sine of falling pitch, from hz0 towards hz1 with time constant tau: kicks and thuds.
float Sweep(float t, float hz0, float hz1, float tau);

}  // namespace cs::voice
