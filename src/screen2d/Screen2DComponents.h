#pragma once
namespace cs {

// Registers the flat-screen components with the scene loader.
void RegisterScreen2DComponents();

}  // namespace cs
