#pragma once
namespace cs {
// Registers Rigidbody, the 3D colliders, Rigidbody2D and the 2D colliders
// with the scene loader, with their fields.
void RegisterPhysicsComponents();
}  // namespace cs
