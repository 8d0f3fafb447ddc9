#pragma once
namespace cs {
// Registers VehicleController and VehicleCameraController with the scene loader.
void RegisterVehicleComponents();
}  // namespace cs
