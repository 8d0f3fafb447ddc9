#pragma once
// A mono sound being mixed. Voices are functions of the time since their own
// start; a looping track wraps whatever runs past its end round to its start,
// so note tails and echoes cross the loop point without a click.
#include <functional>
#include <numbers>
#include <vector>

namespace cs {

constexpr float kTwoPi = 2 * std::numbers::pi_v<float>;

class Biquad;

class Track {
public:
    Track(int sampleRate, float seconds, bool loop);

    int rate() const { return rate_; }
    bool loops() const { return loop_; }
    size_t size() const { return samples_.size(); }
    float& operator[](size_t i) { return samples_[i]; }
    const std::vector<float>& samples() const { return samples_; }

    // Adds voice(t) for t in 0 ... duration seconds, starting at `start` seconds.
    void Add(float start, float duration, const std::function<float(float t)>& voice);
    void Mix(const Track& other, float gain);
    // Runs a filter over the track; a loop is filtered in its steady state.
    void Filter(Biquad filter);
    // y[n] = x[n] + feedback * y[n - delay], the echo of a loop wrapping round.
    void Echo(float delaySeconds, float feedback, float wet);
    // Gentle tanh saturation: drive > 1 rounds peaks and adds grit.
    void Saturate(float drive);
    void Normalise(float peak);
    float Peak() const;

private:
    int rate_;
    bool loop_;
    std::vector<float> samples_;
};

}  // namespace cs
