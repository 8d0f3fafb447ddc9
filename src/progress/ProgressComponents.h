#pragma once
namespace cs {

// Registers LevelsInfo with its fields and its "PlayNextLevel" action.
void RegisterProgressComponents();

}  // namespace cs
