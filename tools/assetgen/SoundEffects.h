#pragma once
// The game's sound effects under sounds/: the engine loop, hits, the target
// chime, tyre squeal, scrape and bump, win and loss tunes, the money counter loop and the UI click.
#include "Track.h"

namespace cs {

class Output;

namespace sound {
constexpr int kEffectRate = 44100;
constexpr int kEngineRate = 22050;
// The longer win and loss tunes have little above 8 kHz.
constexpr int kTuneRate = 22050;
// Vorbis VBR qualities of the compressed effects. The tunes sound clean at
// a few kilobytes a second; the hit and the chime start on a sharp attack,
// which at that rate smears ahead of the sound's start (a click) and rings
// past full scale, so they are given more bits.
constexpr float kTuneQuality = 0.4f;
constexpr float kAttackQuality = 0.8f;
Track EngineLoop();
Track Hit();
Track TyreSqueal();
Track Scrape();
Track Bump();
Track Target();
Track Win();
Track Lose();
Track MoneyLoop();
Track Click();
}  // namespace sound

void WriteSoundEffects(Output& out);

}  // namespace cs
