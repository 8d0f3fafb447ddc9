#pragma once
namespace cs {

// Registers AudioSource, AudioListener and VehicleAudio with their fields.
void RegisterSoundComponents();

}  // namespace cs
