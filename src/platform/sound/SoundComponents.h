#pragma once
namespace cs {

// Registers AudioSource and AudioListener with their fields.
void RegisterSoundComponents();

}  // namespace cs
