#pragma once
namespace cs {

// Registers Animator (bindings, floatParameters) with the scene loader.
void RegisterAnimComponents();

}  // namespace cs
