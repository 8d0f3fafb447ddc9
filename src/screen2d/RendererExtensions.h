#pragma once
// Whether a drawn object can be seen through a camera.
namespace cs {

class Renderer;
class Camera;

struct RendererExtensions {
    // The renderer's world box is inside the camera's view volume or crosses it.
    static bool IsVisibleFrom(const Renderer& renderer, const Camera& camera);
};

}  // namespace cs
