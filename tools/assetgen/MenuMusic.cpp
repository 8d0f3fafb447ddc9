/*
 * Synthesises a looping tune from note tables and writes it as compressed audio. MenuLoop renders
 * each instrument into a looping Track of its own, applies echoes and filters there, and sums the
 * tracks into one mix. An effect meant for a single instrument has to run before that sum. The
 * voices are functions of the time since their note began, and At turns bars and beats into the
 * seconds at which notes start.
 */
#include "MenuMusic.h"

#include <cmath>

#include "Biquad.h"
#include "Noise.h"
#include "Output.h"
#include "Voices.h"

namespace cs::music {

using voice::Note;
using voice::Pluck;

namespace {

// A beat lasts 0.6 s, so the 32 beats of the loop make 423360 frames at 22050 Hz. kBars also sizes
// kChords, and the bar numbers in kMelody must stay below it.
constexpr float kBeat = 60.f / 100.f;
constexpr int kBars = 8;
constexpr float kLength = kBars * 4 * kBeat;
constexpr float kNyquist = kRate / 2.f;

// Pitches are MIDI numbers, one per semitone, so AddChords can reach other bass notes by adding to
// the root.
struct Chord {
    int root;      // bass note
    int notes[3];  // the voicing in the middle register
};

// I V vi IV I V IV V, voiced close so the hands barely move; the last bar's
// dominant leads back into the first.
const Chord kChords[kBars] = {{36, {60, 64, 67}}, {43, {59, 62, 67}}, {45, {60, 64, 69}},
                              {41, {60, 65, 69}}, {36, {60, 64, 67}}, {43, {59, 62, 67}},
                              {41, {60, 65, 69}}, {43, {59, 62, 67}}};

// Both beat and len count in beats, and beat 0 opens the bar. In kMelody the lengths of each bar
// add up to 4, so the tune has no written rests.
struct MelodyNote {
    int bar;
    float beat, len;
    int midi;
};

const MelodyNote kMelody[] = {
    {0, 0, 1, 76},       {0, 1, .5f, 79},    {0, 1.5f, .5f, 76}, {0, 2, 1, 74},
    {0, 3, 1, 72},       {1, 0, 1.5f, 74},   {1, 1.5f, .5f, 71}, {1, 2, .5f, 74},
    {1, 2.5f, 1.5f, 79}, {2, 0, 1, 81},      {2, 1, .5f, 79},    {2, 1.5f, .5f, 76},
    {2, 2, 1, 72},       {2, 3, 1, 76},      {3, 0, 1.5f, 77},   {3, 1.5f, .5f, 76},
    {3, 2, .5f, 74},     {3, 2.5f, .5f, 72}, {3, 3, 1, 69},      {4, 0, .5f, 76},
    {4, .5f, .5f, 79},   {4, 1, 1, 84},      {4, 2, .5f, 83},    {4, 2.5f, .5f, 79},
    {4, 3, 1, 76},       {5, 0, 1, 74},      {5, 1, 1, 79},      {5, 2, .5f, 83},
    {5, 2.5f, .5f, 81},  {5, 3, 1, 79},      {6, 0, 1, 81},      {6, 1, .5f, 77},
    {6, 1.5f, .5f, 81},  {6, 2, 1, 84},      {6, 3, .5f, 81},    {6, 3.5f, .5f, 79},
    {7, 0, 1.5f, 79},    {7, 1.5f, .5f, 77}, {7, 2, .5f, 76},    {7, 2.5f, .5f, 74},
    {7, 3, 1, 71},
};

// Bar 2, beat 1.5 starts at (8 + 1.5) * 0.6 = 5.7 s.
float At(int bar, float beat) {
    return (bar * 4 + beat) * kBeat;
}

// Two-operator FM electric piano: the modulator's depth dies away quickly,
// so each chord starts bright and mellows.
float EPiano(float t, float hz, float len) {
    // The depth falls from 1.85 at the strike to 0.84 after a quarter of a second and settles at
    // 0.25. Both operators run at the same frequency, so the overtones stay harmonic.
    const float index = 1.6f * std::exp(-t / 0.25f) + 0.25f;
    const float env = voice::Adsr(t, 0.004f, 0.6f, 0.35f, len, 0.25f);
    return env * std::sin(kTwoPi * hz * t + index * std::sin(kTwoPi * hz * t));
}

// Two copies tuned 0.3 percent above and below the pitch beat slowly against each other: at 220 Hz
// they lie 1.32 Hz apart. The 1 added to the second phase keeps them from starting in step.
float Pad(float t, float hz, float len) {
    const float env = voice::Adsr(t, 0.35f, 1.f, 0.8f, len, 0.5f);
    const float a = voice::Harmonics(kTwoPi * hz * 1.003f * t, hz, 6, 1.6f, true, kNyquist);
    const float b = voice::Harmonics(kTwoPi * hz * 0.997f * t + 1.f, hz, 6, 1.6f, true, kNyquist);
    return env * 0.5f * (a + b);
}

float Bass(float t, float hz, float len) {
    const float env = voice::Adsr(t, 0.006f, 0.25f, 0.6f, len, 0.06f);
    // The partial an octave up fades with a time constant of 0.08 s and so colours only the
    // attack, while the one at three times the pitch lasts as long as the note.
    const float bright = 0.35f * std::exp(-t / 0.08f);
    return env * (std::sin(kTwoPi * hz * t) + bright * std::sin(2 * kTwoPi * hz * t) +
                  0.12f * std::sin(3 * kTwoPi * hz * t));
}

float Lead(float t, float hz, float len) {
    const float env = voice::Adsr(t, 0.012f, 0.18f, 0.6f, len, 0.12f);
    // The 5 Hz wobble is held back for 0.15 s and reaches its full factor at 0.45 s, so short
    // notes stay nearly straight. A half-beat note, held for 0.276 s, gets to 0.42 of it before
    // its release.
    const float vib =
        1.f + 0.005f * std::sin(kTwoPi * 5.f * t) * std::min(1.f, std::max(0.f, t - 0.15f) / 0.3f);
    const float phase = kTwoPi * hz * vib * t;
    return env *
           (voice::Harmonics(phase, hz, 7, 2.f, true, kNyquist) + 0.25f * std::sin(2 * phase));
}

// Fills three tracks in one walk over the chord table. A row of hits is beat and length in beats;
// a row of bassLine adds the semitones above the root.
void AddChords(Track& keys, Track& pad, Track& bass) {
    // The piano's pattern: on 1, on the "and" of 2, on 4.
    const float hits[][2] = {{0, 1.3f}, {1.5f, 1.3f}, {3, 0.9f}};
    // The bass's pattern: root, root, fifth, octave.
    const float bassLine[][3] = {{0, 0.8f, 0}, {1.5f, 0.4f, 0}, {2, 0.8f, 7}, {3.5f, 0.4f, 12}};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = kChords[bar];
        for (int n : c.notes) {
            const float hz = Note(n);
            for (const auto& h : hits) {
                const float len = h[1] * kBeat;
                // The span given to Add is longer than len, so the release after the held part is
                // not cut off.
                keys.Add(At(bar, h[0]), len + 1.2f, [=](float t) { return EPiano(t, hz, len); });
            }
            // The pad sounds an octave below the piano. It is held for 2.28 s of the 2.4 s bar and
            // takes 0.5 s to release, so each chord overlaps the next.
            pad.Add(At(bar, 0), 4 * kBeat + 2.f,
                    [=](float t) { return Pad(t, hz * 0.5f, 4 * kBeat * 0.95f); });
        }
        for (const auto& b : bassLine) {
            // The interval is added before the conversion to hertz: root 36 and 7 give note 43, a
            // fifth higher.
            const float hz = Note(c.root + b[2]), len = b[1] * kBeat;
            bass.Add(At(bar, b[0]), len + 0.4f, [=](float t) { return Bass(t, hz, len); });
        }
    }
}

void AddDrums(Track& kick, Track& snare, Track& hats) {
    // Snare and hats draw their noise from this one generator by reference, so the order of the
    // Add calls shapes the sound, and the functions must not be called once AddDrums has returned.
    Random rnd(71);
    for (int bar = 0; bar < kBars; ++bar) {
        for (float beat : {0.f, 2.f, 2.5f}) {
            // 2.5 is exact in binary, so the comparison holds; the extra kick half a beat after
            // the third beat is softer.
            const float amp = beat == 2.5f ? 0.6f : 1.f;
            kick.Add(At(bar, beat), 0.4f, [=](float t) {
                return amp * Pluck(t, 0.002f, 0.12f) * voice::Sweep(t, 130.f, 48.f, 0.03f);
            });
        }
        for (float beat : {1.f, 3.f}) {
            snare.Add(At(bar, beat), 0.3f, [&](float t) {
                return rnd.Signed() * Pluck(t, 0.001f, 0.07f) +
                       0.5f * std::sin(kTwoPi * 190.f * t) * Pluck(t, 0.001f, 0.04f);
            });
        }
        for (int eighth = 0; eighth < 8; ++eighth) {
            const float amp = eighth % 2 == 0 ? 1.f : 0.55f;
            hats.Add(At(bar, eighth * 0.5f), 0.08f,
                     [&, amp](float t) { return amp * rnd.Signed() * Pluck(t, 0.0005f, 0.018f); });
        }
    }
}

}  // namespace

Track MenuLoop() {
    Track keys(kRate, kLength, true), pad(kRate, kLength, true), bass(kRate, kLength, true),
        lead(kRate, kLength, true);
    Track kick(kRate, kLength, true), snare(kRate, kLength, true), hats(kRate, kLength, true);
    AddChords(keys, pad, bass);
    for (const MelodyNote& n : kMelody) {
        // Notes are held for 92 percent of their written length, which sets neighbours apart: one
        // beat becomes 0.552 s.
        const float hz = Note(n.midi), len = n.len * kBeat * 0.92f;
        lead.Add(At(n.bar, n.beat), len + 0.6f, [=](float t) { return Lead(t, hz, len); });
    }
    // A dotted-eighth echo, the lead's tail crossing the loop point.
    lead.Echo(0.75f * kBeat, 0.32f, 0.35f);
    keys.Echo(1.5f * kBeat, 0.2f, 0.15f);
    AddDrums(kick, snare, hats);
    pad.Filter(Biquad::LowPass(kRate, 1800.f));
    snare.Filter(Biquad::BandPass(kRate, 1800.f, 0.9f));
    hats.Filter(Biquad::HighPass(kRate, 7000.f));

    Track mix(kRate, kLength, true);
    mix.Mix(keys, 0.16f);
    mix.Mix(pad, 0.07f);
    mix.Mix(bass, 0.32f);
    mix.Mix(lead, 0.2f);
    mix.Mix(kick, 0.45f);
    mix.Mix(snare, 0.22f);
    mix.Mix(hats, 0.12f);
    // The lowest bass note, 36, is about 65 Hz, so this cut leaves the notes alone and removes
    // drift below them before it can push the saturation.
    mix.Filter(Biquad::HighPass(kRate, 30.f));
    // The gains above set the balance and also how hard the saturation is driven. Normalise has to
    // come last, since filtering and saturating both change the peak.
    mix.Saturate(1.3f);
    mix.Normalise(0.8f);
    return mix;
}

}  // namespace cs::music

namespace cs {

void WriteMenuMusic(Output& out) {
    // Compressed: as PCM the music alone would be a fifth of the install.
    out.Ogg("sounds/music_menu", music::MenuLoop().samples(), music::kRate, music::kQuality);
}

}  // namespace cs
