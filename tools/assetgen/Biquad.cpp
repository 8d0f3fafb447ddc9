/*
 * Turns a frequency and a q into five coefficients, then filters a signal one sample at a time.
 * The factories share Prepare and pass six raw terms to the constructor, which divides them by a0.
 * Process remembers the last two inputs and outputs, so each signal needs an object of its own and
 * its samples in order.
 */
#include "Biquad.h"

#include <cmath>
#include <numbers>

namespace cs {

namespace {

struct Terms {
    float cosw, alpha;
};

Terms Prepare(int rate, float hz, float q) {
    const float w = 2.f * std::numbers::pi_v<float> * hz / rate;
    return {std::cos(w), std::sin(w) / (2.f * q)};
}

}  // namespace

Biquad::Biquad(float b0, float b1, float b2, float a0, float a1, float a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

// At 0 Hz the b terms and the a terms both sum to 2 * (1 - cosw), so the gain there is exactly 1.
Biquad Biquad::LowPass(int rate, float hz, float q) {
    const Terms t = Prepare(rate, hz, q);
    return {(1 - t.cosw) / 2, 1 - t.cosw, (1 - t.cosw) / 2, 1 + t.alpha, -2 * t.cosw, 1 - t.alpha};
}

Biquad Biquad::HighPass(int rate, float hz, float q) {
    const Terms t = Prepare(rate, hz, q);
    return {(1 + t.cosw) / 2, -(1 + t.cosw), (1 + t.cosw) / 2,
            1 + t.alpha,      -2 * t.cosw,   1 - t.alpha};
}

Biquad Biquad::BandPass(int rate, float hz, float q) {
    const Terms t = Prepare(rate, hz, q);
    return {t.alpha, 0, -t.alpha, 1 + t.alpha, -2 * t.cosw, 1 - t.alpha};
}

float Biquad::Process(float x) {
    const float y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older values must shift first: setting x1_ before x2_ would lose a sample.
    x2_ = x1_, x1_ = x, y2_ = y1_, y1_ = y;
    return y;
}

}  // namespace cs
