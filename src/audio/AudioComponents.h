#pragma once
namespace cs {

// Registers MSoundParking, MMusic and UiClickSound, and their button actions
// (MSoundParking: play, stop; MMusic: play).
void RegisterAudioComponents();

}  // namespace cs
