#pragma once
namespace cs {

// Registers AICharacterControl (target, speed, turnSpeed) with the scene loader.
void RegisterNavComponents();

}  // namespace cs
