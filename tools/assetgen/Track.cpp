/*
 * Holds one buffer of samples that voices, other tracks and effects change in place. Times in
 * seconds are rounded to whole samples, and the loop flag decides in Add, Filter and Echo whether
 * time wraps round the buffer. Effects work on what has been mixed so far, so their order relative
 * to Add and Mix matters.
 */
#include "Track.h"

#include <algorithm>
#include <cmath>

#include "Biquad.h"

namespace cs {

Track::Track(int sampleRate, float seconds, bool loop)
    : rate_(sampleRate),
      loop_(loop),
      samples_(static_cast<size_t>(std::lround(seconds * sampleRate))) {}

void Track::Add(float start, float duration, const std::function<float(float t)>& voice) {
    const long first = std::lround(start * rate_);
    const long count = std::lround(duration * rate_);
    const long n = static_cast<long>(samples_.size());
    for (long i = 0; i < count; ++i) {
        long at = first + i;
        if (loop_) {
            // The % operator keeps the sign of a negative position, hence the added n: with n =
            // 100, -3 becomes 97.
            at = ((at % n) + n) % n;
        } else if (at < 0 || at >= n) {
            continue;
        }
        samples_[at] += voice(static_cast<float>(i) / rate_);
    }
}

void Track::Mix(const Track& other, float gain) {
    for (size_t i = 0; i < samples_.size() && i < other.samples_.size(); ++i)
        samples_[i] += gain * other.samples_[i];
}

void Track::Filter(Biquad filter) {
    // One pass round the loop first, so the filter's memory holds the end of
    // the loop when it meets the start again.
    if (loop_)
        for (float s : samples_) filter.Process(s);
    for (float& s : samples_) s = filter.Process(s);
}

void Track::Echo(float delaySeconds, float feedback, float wet) {
    const size_t n = samples_.size();
    const size_t delay = static_cast<size_t>(std::lround(delaySeconds * rate_));
    // With 0 < delay < n, both index forms below stay inside the buffer.
    if (delay == 0 || delay >= n) return;
    std::vector<float> echo(n, 0.f);
    // A loop's echo settles after a few rounds; a one-shot needs one pass.
    const int rounds = loop_ ? 6 : 1;
    for (int r = 0; r < rounds; ++r) {
        for (size_t i = 0; i < n; ++i) {
            float back = 0.f;
            if (i >= delay)
                back = samples_[i - delay] + echo[i - delay];
            else if (loop_)
                back = samples_[i + n - delay] + echo[i + n - delay];
            // echo[i - delay] was written earlier in this pass, so repeats build up: with feedback
            // 0.3 an impulse returns at 0.3, then 0.09.
            echo[i] = feedback * back;
        }
    }
    for (size_t i = 0; i < n; ++i) samples_[i] += wet * echo[i];
}

void Track::Saturate(float drive) {
    // Dividing by tanh(drive) keeps a sample of 1 at 1.
    const float norm = 1.f / std::tanh(drive);
    for (float& s : samples_) s = std::tanh(s * drive) * norm;
}

float Track::Peak() const {
    float peak = 0.f;
    for (float s : samples_) peak = std::max(peak, std::fabs(s));
    return peak;
}

void Track::Normalise(float peak) {
    const float now = Peak();
    // A silent track has no peak to divide by.
    if (now <= 0.f) return;
    for (float& s : samples_) s *= peak / now;
}

}  // namespace cs
