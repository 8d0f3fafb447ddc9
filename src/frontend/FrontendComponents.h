#pragma once
namespace cs {

// Registers the main menu, InputSelector (arrowsInput, tiltPanel) and the
// garage's components and buttons with the scene loader.
void RegisterFrontendComponents();
// The garage's part: CarItemParking, GarageParking, GarageCamera.
void RegisterGarageComponents();

}  // namespace cs
