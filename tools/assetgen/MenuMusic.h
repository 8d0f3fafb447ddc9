#pragma once
// The main menu's music: eight bars at 100 beats a minute (19.2 s) that loop
// without a seam — chords on an electric piano, a soft pad, bass, a lead
// melody with an echo, and light drums.
#include "Track.h"

namespace cs {

class Output;

namespace music {
constexpr int kRate = 22050;
// Vorbis VBR quality: the loop plays whenever a menu is open, so it gets a
// little more than the tunes; its seam then jumps less than a typical step.
constexpr float kQuality = 0.5f;
Track MenuLoop();
}  // namespace music

void WriteMenuMusic(Output& out);

}  // namespace cs
