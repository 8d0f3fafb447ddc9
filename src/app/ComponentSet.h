#pragma once
namespace cs {
// Registers every component type the game's scene files may name.
void RegisterGameComponents();
}  // namespace cs
