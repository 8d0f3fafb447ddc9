#pragma once
namespace cs {
// Registers the level scene's components, their fields and button actions.
void RegisterLevelComponents();
}  // namespace cs
