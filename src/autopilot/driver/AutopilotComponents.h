#pragma once
namespace cs {
// Registers the autopilot component and its tuning fields.
void RegisterAutopilotComponents();
}  // namespace cs
