#pragma once
// A view into the world: perspective (3D play) or orthographic (the 2D
// screens, which look along +z at the x/y plane). Looks along its object's
// +z with +y up. Screen points are pixels, origin bottom-left; their z is
// the distance in front of the camera along its forward axis, in world units.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/Frustum.h"
#include "platform/render/Ray.h"

namespace cs {

enum class CameraClearFlags {
    SolidColor,  // colour and depth
    Depth,       // depth only: draws over the cameras before it
    Nothing,
};

class Camera final : public Component {
public:
    CS_COMPONENT(Camera)

    bool orthographic = false;
    float fieldOfView = 60.f;      // vertical, degrees
    float orthographicSize = 5.f;  // half the visible height, world units
    float nearClipPlane = 0.3f;    // world units
    float farClipPlane = 1000.f;
    Rect viewport{0, 0, 1, 1};  // part of the screen, 0 ... 1 from the bottom-left
    Color clearColor{0.19f, 0.30f, 0.47f, 1.f};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    float depth = 0;  // cameras draw from low to high depth
    // Surfaces take the light's shadows; off for a small inset, where they
    // would not be seen and cost a texture read a pixel.
    bool shadows = true;
    // The picture flipped left to right, as in a mirror: a camera looking
    // back shows the car's left on the left, as the driver's mirrors do.
    bool mirror = false;

    // The first enabled camera on an active object tagged "MainCamera".
    static Camera* main();
    // The camera on the active object of that name (enabled or not); nullptr if none.
    static Camera* FindByName(const std::string& objectName);
    // Enabled cameras of active objects, in the order they were enabled.
    static const std::vector<Camera*>& allCameras();

    Rect pixelRect() const;  // viewport in screen pixels
    float aspect() const;    // width / height of pixelRect

    Matrix4 worldToCameraMatrix() const;  // camera space: +z forward, y up
    Matrix4 cameraToWorldMatrix() const;
    // GL clip space (z -1 ... 1).
    Matrix4 projectionMatrix() const;
    Matrix4 viewProjectionMatrix() const { return projectionMatrix() * worldToCameraMatrix(); }

    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewportPoint) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewportPoint) const;
    // From the near plane through the screen point (z ignored).
    Ray ScreenPointToRay(Vector3 screen) const;
    Ray ViewportPointToRay(Vector3 viewportPoint) const;

    Frustum frustum() const { return Frustum::FromMatrix(viewProjectionMatrix()); }

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    // Camera-space point of a viewport point (x, y 0 ... 1) at distance z.
    Vector3 ViewportToCamera(Vector3 v) const;
};

}  // namespace cs
