#pragma once
namespace cs {

// Registers InputSelector (arrowsInput, tiltPanel) with the scene loader.
void RegisterFrontendComponents();

}  // namespace cs
