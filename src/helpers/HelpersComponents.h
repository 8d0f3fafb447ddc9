#pragma once
namespace cs {

// Registers Cameramove, SmoothFollow, CharacterMovement, IKControl,
// MyTestMesh and UIController with the scene loader.
void RegisterHelpersComponents();

}  // namespace cs
