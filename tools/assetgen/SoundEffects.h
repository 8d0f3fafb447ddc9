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
