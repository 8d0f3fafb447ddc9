#pragma once
namespace cs {
// Registers VehicleController, VehicleCameraController and VehicleAudio with the scene loader.
void RegisterVehicleComponents();
}  // namespace cs
