/*
 * Computes single samples from a time or phase alone, keeping no state between calls, so callers
 * may evaluate them in any order.
 */
#include "Voices.h"

#include <algorithm>

namespace cs::voice {

float Adsr(float t, float attack, float decay, float sustain, float length, float release) {
    auto held = [&](float u) {
        if (u < attack) return u / attack;
        return sustain + (1.f - sustain) * std::exp(-(u - attack) / decay);
    };
    if (t < length) return held(t);
    // Release starts from the level reached at `length`, so a note ended during the attack fades
    // without a jump.
    return held(length) * std::exp(-(t - length) / release);
}

float Harmonics(float phase, float hz, int n, float tilt, bool oddOnly, float nyquist) {
    float sum = 0.f;
    for (int k = 1; k <= n; k += oddOnly ? 2 : 1) {
        // Multiples only grow with k, so the first one at or past `nyquist` ends the sum.
        if (k * hz >= nyquist) break;
        sum += std::sin(k * phase) / std::pow(static_cast<float>(k), tilt);
    }
    return sum;
}

float Sweep(float t, float hz0, float hz1, float tau) {
    // Phase is the integral of hz1 + (hz0 - hz1) e^(-t/tau).
    const float phase = kTwoPi * (hz1 * t + (hz0 - hz1) * tau * (1.f - std::exp(-t / tau)));
    return std::sin(phase);
}

}  // namespace cs::voice
