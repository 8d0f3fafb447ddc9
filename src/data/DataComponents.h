#pragma once
// Registers the data module's components with the scene loader.
namespace cs {

void RegisterDataComponents();

}  // namespace cs
