#pragma once
namespace cs {

// Registers the level's driving aids: the parking sensors with their HUD
// display, and the first level's introduction.
void RegisterDrivingAidComponents();

}  // namespace cs
