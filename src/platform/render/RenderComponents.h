#pragma once
// Registers Camera, MeshRenderer, Light, Environment, SpriteRenderer and
// TextMesh with the scene loader. Call once at start-up (app and tests).
namespace cs {

void RegisterRenderComponents();

}  // namespace cs
