#include "SoundEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "Biquad.h"
#include "Noise.h"
#include "Output.h"
#include "Voices.h"
#include "platform/paint/Vec2.h"

namespace cs::sound {

using voice::Note;
using voice::Pluck;

namespace {

// A decaying partial: frequency, amplitude, time constant.
struct Partial {
    float hz, amp, decay;
};

// Partials above half the sample rate are left out rather than folded back.
float Partials(float t, const Partial* p, int n, int rate) {
    float sum = 0.f;
    for (int i = 0; i < n; ++i) {
        if (p[i].hz < rate / 2.f)
            sum += p[i].amp * std::exp(-t / p[i].decay) * std::sin(kTwoPi * p[i].hz * t);
    }
    return sum;
}

// A struck bell-like tone: a few partials, the upper ones slightly stretched
// and dying faster.
float Bell(float t, float hz, int rate) {
    const Partial p[] = {{hz, 1.f, 0.55f},
                         {hz * 2.f, 0.45f, 0.28f},
                         {hz * 3.01f, 0.22f, 0.16f},
                         {hz * 4.23f, 0.12f, 0.09f},
                         {hz * 0.5f, 0.18f, 0.5f}};
    return std::min(1.f, t / 0.002f) * Partials(t, p, 5, rate);
}

// Rounds the peaks, levels the sound and lets a one-shot end exactly at rest.
void Finish(Track& track, float peak) {
    track.Saturate(1.2f);
    track.Normalise(peak);
    if (track.loops()) return;
    const size_t fade = std::min(track.size(), static_cast<size_t>(track.rate() / 100));
    for (size_t i = 0; i < fade; ++i) track[track.size() - 1 - i] *= static_cast<float>(i) / fade;
}

}  // namespace

// A small four-cylinder petrol engine at 1200 rpm: 40 firings a second, each a
// damped exhaust pop. Cylinders differ a little and every firing wavers, which
// gives the idle its lumpy roughness. 60 firings fill the 1.5 s loop exactly,
// and the pops' tails wrap round, so the loop has no seam.
Track EngineLoop() {
    constexpr float kFiring = 40.f, kLength = 1.5f;
    constexpr int kFirings = 60;
    Track track(kEngineRate, kLength, true);
    Track mech(kEngineRate, kLength, true);
    Random rnd(7);
    const float cylinder[4] = {1.f, 0.9f, 1.06f, 0.86f};
    // Most of the sound sits well above the firing rate, where a phone's
    // speaker can play it.
    const Partial pop[] = {{72.f, 1.f, 0.020f},
                           {150.f, 0.75f, 0.012f},
                           {315.f, 0.6f, 0.007f},
                           {640.f, 0.35f, 0.004f},
                           {1270.f, 0.15f, 0.002f}};
    for (int k = 0; k < kFirings; ++k) {
        const float at = k / kFiring + rnd.Range(-0.0006f, 0.0006f);
        const float amp = cylinder[k % 4] * rnd.Range(0.85f, 1.15f);
        const float hiss = rnd.Range(0.2f, 0.35f);
        Random burst(100 + k);
        track.Add(at, 0.12f, [&](float t) {
            const float body = Partials(t, pop, 5, kEngineRate) * std::min(1.f, t / 0.0007f);
            return amp * (body + hiss * burst.Signed() * std::exp(-t / 0.004f));
        });
        // Valve-train tick, a little after each firing.
        mech.Add(at + 0.009f, 0.01f,
                 [&](float t) { return 0.5f * burst.Signed() * std::exp(-t / 0.0015f); });
    }
    // Crank rumble at half and whole firing order, whole cycles in the loop.
    track.Add(0, kLength, [](float t) {
        return 0.08f * std::sin(kTwoPi * 20.f * t + 0.4f) + 0.12f * std::sin(kTwoPi * 40.f * t);
    });
    mech.Filter(Biquad::HighPass(kEngineRate, 2500.f));
    track.Mix(mech, 0.25f);
    track.Filter(Biquad::LowPass(kEngineRate, 2600.f));
    track.Saturate(1.8f);
    // Damped pops all lean the same way; take out the offset they leave.
    track.Filter(Biquad::HighPass(kEngineRate, 25.f));
    track.Normalise(0.7f);
    return track;
}

// A hard knock: a falling thud, dull body noise, then the ring of bent sheet
// metal and the crackle of breaking plastic.
Track Hit() {
    Track track(kEffectRate, 0.7f, false);
    Random rnd(21);
    track.Add(0, 0.5f, [](float t) {
        return Pluck(t, 0.001f, 0.09f) * voice::Sweep(t, 210.f, 55.f, 0.035f);
    });
    Track body(kEffectRate, 0.7f, false);
    body.Add(0, 0.3f, [&](float t) { return rnd.Signed() * Pluck(t, 0.0005f, 0.05f); });
    body.Filter(Biquad::LowPass(kEffectRate, 700.f));
    track.Mix(body, 1.4f);
    const Partial metal[] = {{412.f, 0.22f, 0.16f}, {967.f, 0.18f, 0.12f},  {1523.f, 0.14f, 0.1f},
                             {2291.f, 0.1f, 0.08f}, {3137.f, 0.07f, 0.06f}, {4420.f, 0.05f, 0.04f}};
    track.Add(0.004f, 0.6f, [&](float t) {
        return 1.6f * Partials(t, metal, 6, kEffectRate) * std::min(1.f, t / 0.001f);
    });
    Track crunch(kEffectRate, 0.7f, false);
    for (int i = 0; i < 70; ++i) {
        const float at = 0.18f * rnd.Uniform() * rnd.Uniform();
        const float amp = rnd.Range(0.3f, 1.f), decay = rnd.Range(0.002f, 0.007f);
        Random grain(300 + i);
        crunch.Add(at, 0.04f, [&](float t) { return amp * grain.Signed() * std::exp(-t / decay); });
    }
    crunch.Filter(Biquad::BandPass(kEffectRate, 3200.f, 0.8f));
    track.Mix(crunch, 1.2f);
    Finish(track, 0.9f);
    return track;
}

// Tyres sliding on dry asphalt: a wavering rubber whine. The vibrato, the
// swell and every partial make whole cycles in the 1 s loop and all stand
// still at its start (cosines at phase 0), so the seam cannot click.
Track TyreSqueal() {
    constexpr float kLength = 1.f;
    Track track(kEffectRate, kLength, true);
    const float base = 1100.f, wobble = 45.f, wobbleHz = 7.f;
    const float depth = wobble / (kTwoPi * wobbleHz);  // cycles the vibrato swings by
    track.Add(0, kLength, [&](float t) {
        const float phase = kTwoPi * (base * t + depth * (1.f - std::cos(kTwoPi * wobbleHz * t)));
        const float swell = 0.8f + 0.2f * std::cos(kTwoPi * 3.f * t);
        return swell *
               (std::cos(phase) + 0.35f * std::cos(2.f * phase) + 0.15f * std::cos(3.f * phase));
    });
    Finish(track, 0.6f);
    return track;
}

// Metal and plastic dragged along concrete: gritty bursts over a low grind.
// The bursts die away before the loop's end and the grind is slow, so the
// seam falls in a quiet moment.
Track Scrape() {
    constexpr float kLength = 1.f;
    Track grit(kEffectRate, kLength, true);
    Random rnd(57);
    for (int i = 0; i < 90; ++i) {
        const float at = rnd.Range(0.02f, kLength - 0.12f), amp = rnd.Range(0.3f, 1.f);
        const float decay = rnd.Range(0.004f, 0.015f);
        Random grain(500 + i);
        grit.Add(at, 0.09f, [&](float t) { return amp * grain.Signed() * std::exp(-t / decay); });
    }
    grit.Filter(Biquad::BandPass(kEffectRate, 1700.f, 0.9f));
    Track grind(kEffectRate, kLength, true);
    Random low(58);
    grind.Add(0, kLength, [&](float) { return low.Signed(); });
    grind.Filter(Biquad::LowPass(kEffectRate, 250.f));
    Track track(kEffectRate, kLength, true);
    track.Mix(grit, 1.f);
    track.Mix(grind, 0.9f);
    Finish(track, 0.6f);
    return track;
}

// A soft knock of a bumper on something: a short falling thud and a little
// dull body noise, no metal ring.
Track Bump() {
    Track track(kEffectRate, 0.35f, false);
    track.Add(0, 0.3f, [](float t) {
        return Pluck(t, 0.001f, 0.06f) * voice::Sweep(t, 150.f, 55.f, 0.03f);
    });
    Track body(kEffectRate, 0.35f, false);
    Random rnd(63);
    body.Add(0, 0.15f, [&](float t) { return rnd.Signed() * Pluck(t, 0.0005f, 0.025f); });
    body.Filter(Biquad::LowPass(kEffectRate, 500.f));
    track.Mix(body, 0.9f);
    Finish(track, 0.8f);
    return track;
}

// Two bright bell notes a fifth apart, rising.
Track Target() {
    Track track(kEffectRate, 1.1f, false);
    track.Add(0.f, 1.0f, [](float t) { return Bell(t, Note(88), kEffectRate); });
    track.Add(0.09f, 1.0f, [](float t) { return 1.1f * Bell(t, Note(95), kEffectRate); });
    Random rnd(31);
    for (int i = 0; i < 6; ++i) {
        const float at = 0.12f + 0.05f * i, hz = Note(100 + rnd.Range(0, 7));
        track.Add(at, 0.3f, [=](float t) {
            return 0.08f * Pluck(t, 0.001f, 0.05f) * std::sin(kTwoPi * hz * t);
        });
    }
    Finish(track, 0.8f);
    return track;
}

namespace {

// A brassy, slightly square lead note for the jingles.
float Lead(float t, float hz, float length, int rate) {
    const float env = voice::Adsr(t, 0.008f, 0.12f, 0.65f, length, 0.08f);
    const float vib = 1.f + 0.004f * std::sin(kTwoPi * 5.5f * t) * std::min(1.f, t / 0.25f);
    return env * voice::Harmonics(kTwoPi * hz * vib * t, hz, 9, 1.25f, false, rate / 2.f);
}

}  // namespace

// A rising arpeggio into a held major chord with a sparkle on top.
Track Win() {
    Track track(kTuneRate, 2.3f, false);
    struct N {
        float at, midi, len;
    };
    const N tune[] = {{0.00f, 67, 0.1f}, {0.10f, 72, 0.1f}, {0.20f, 76, 0.1f}, {0.30f, 79, 0.14f},
                      {0.46f, 76, 0.1f}, {0.56f, 79, 0.2f}, {0.80f, 84, 1.0f}};
    for (const N& n : tune) {
        const float hz = Note(n.midi);
        track.Add(n.at, n.len + 0.5f, [=](float t) {
            return 0.5f * Lead(t, hz, n.len, kTuneRate) + 0.35f * Bell(t, hz, kTuneRate);
        });
    }
    for (float midi : {60.f, 64.f, 67.f, 72.f}) {
        const float hz = Note(midi);
        track.Add(0.8f, 1.5f, [=](float t) { return 0.22f * Lead(t, hz, 0.9f, kTuneRate); });
    }
    for (auto [at, midi] : {std::pair{0.f, 43.f}, {0.3f, 43.f}, {0.8f, 48.f}}) {
        const float hz = Note(midi);
        track.Add(at, 1.2f, [=](float t) {
            return 0.6f * Pluck(t, 0.004f, 0.35f) *
                   (std::sin(kTwoPi * hz * t) + 0.3f * std::sin(2 * kTwoPi * hz * t));
        });
    }
    Random rnd(41);
    Track shimmer(kTuneRate, 2.3f, false);
    shimmer.Add(0.8f, 1.4f, [&](float t) { return rnd.Signed() * Pluck(t, 0.02f, 0.35f); });
    shimmer.Filter(Biquad::HighPass(kTuneRate, 6000.f));
    track.Mix(shimmer, 0.25f);
    for (int i = 0; i < 8; ++i) {
        const float at = 0.85f + 0.09f * i, hz = Note(96 + (i * 5) % 12);
        track.Add(at, 0.4f, [=](float t) { return 0.07f * Bell(t, hz, kTuneRate); });
    }
    track.Echo(0.15f, 0.3f, 0.3f);
    Finish(track, 0.85f);
    return track;
}

// The sad trombone: four notes falling by semitones, each opened and closed
// like a hand over the bell, the last one wobbling twice and sagging.
Track Lose() {
    Track track(kTuneRate, 2.4f, false);
    const float notes[] = {67, 66, 65, 64};
    const float lens[] = {0.36f, 0.36f, 0.36f, 1.1f};
    float at = 0.f;
    for (int i = 0; i < 4; ++i) {
        const float hz = Note(notes[i]), len = lens[i];
        const bool last = i == 3;
        track.Add(at, len + 0.25f, [=](float t) {
            const float env = voice::Adsr(t, 0.03f, 0.2f, 0.8f, len, 0.08f);
            const float sag = last ? 1.f - 0.03f * Smoothstep(0.f, 1.f, t / len) : 1.f;
            const float vib =
                1.f + (last ? 0.012f * std::sin(kTwoPi * 5.f * t) * std::min(1.f, t / 0.3f) : 0.f);
            // The mute: the brightness opens and closes, twice on the last note.
            const float wah = last ? 0.5f - 0.5f * std::cos(kTwoPi * 2.2f * t)
                                   : std::sin(std::numbers::pi_v<float> * std::min(1.f, t / len));
            const float cutoff = 350.f + 1900.f * wah;
            const float f = hz * sag * vib;
            float sum = 0.f;
            for (int k = 1; k <= 24 && k * f < kTuneRate / 2.f; ++k) {
                const float x = k * f / cutoff;
                sum += std::sin(k * kTwoPi * f * t) / k / std::sqrt(1.f + x * x * x * x);
            }
            return env * (0.55f + 0.45f * wah) * sum;
        });
        at += len;
    }
    Finish(track, 0.8f);
    return track;
}

// Coins counted onto a pile: a tick every 80 ms, two coin sizes alternating,
// six ticks to a 0.48 s loop. The loop starts just before a tick, where the
// last one has died away.
Track MoneyLoop() {
    constexpr int kTicks = 6;
    Track track(kEffectRate, 0.48f, true);
    Random rnd(51);
    for (int i = 0; i < kTicks; ++i) {
        const float hz = i % 2 == 0 ? 2637.f : 3136.f;
        const float amp = rnd.Range(0.8f, 1.f);
        Random click(60 + i);
        track.Add(0.01f + i * 0.08f, 0.08f, [&, hz, amp](float t) {
            const Partial p[] = {
                {hz, 1.f, 0.02f}, {hz * 1.48f, 0.5f, 0.012f}, {hz * 2.13f, 0.3f, 0.007f}};
            return amp * (std::min(1.f, t / 0.0005f) * Partials(t, p, 3, kEffectRate) +
                          0.3f * click.Signed() * std::exp(-t / 0.0008f));
        });
    }
    Finish(track, 0.6f);
    return track;
}

// A soft tap: a short falling blip over a little body.
Track Click() {
    Track track(kEffectRate, 0.06f, false);
    Random rnd(61);
    track.Add(0, 0.06f, [&](float t) {
        const float blip = voice::Sweep(t, 1900.f, 1100.f, 0.01f) * Pluck(t, 0.0008f, 0.007f);
        const float body = std::sin(kTwoPi * 320.f * t) * Pluck(t, 0.001f, 0.01f);
        return 0.6f * blip + 0.5f * body + 0.15f * rnd.Signed() * Pluck(t, 0.0003f, 0.002f);
    });
    track.Filter(Biquad::LowPass(kEffectRate, 6000.f));
    Finish(track, 0.5f);
    return track;
}

}  // namespace cs::sound

namespace cs {

// The loops stay PCM: they play under a pitch that follows the car, a lossy
// edge at their seam would tick on every pass of a second or so, and they are
// small. So do the shortest one-shots, where compression saves little. The
// hit, the chime and the tunes are most of the bytes and are compressed.
void WriteSoundEffects(Output& out) {
    out.Wav("sounds/engine_loop", sound::EngineLoop().samples(), sound::kEngineRate);
    out.Ogg("sounds/hit", sound::Hit().samples(), sound::kEffectRate, sound::kAttackQuality);
    out.Wav("sounds/tyre_squeal", sound::TyreSqueal().samples(), sound::kEffectRate);
    out.Wav("sounds/scrape", sound::Scrape().samples(), sound::kEffectRate);
    out.Wav("sounds/bump", sound::Bump().samples(), sound::kEffectRate);
    out.Ogg("sounds/target", sound::Target().samples(), sound::kEffectRate, sound::kAttackQuality);
    out.Ogg("sounds/win", sound::Win().samples(), sound::kTuneRate, sound::kTuneQuality);
    out.Ogg("sounds/lose", sound::Lose().samples(), sound::kTuneRate, sound::kTuneQuality);
    out.Wav("sounds/money_loop", sound::MoneyLoop().samples(), sound::kEffectRate);
    out.Wav("sounds/click", sound::Click().samples(), sound::kEffectRate);
}

}  // namespace cs
