/*
 * Keeps the scene's RenderWorld informed of enabled cameras and converts points between world,
 * camera, viewport and screen space. Screen conversions go through pixelRect to viewport space,
 * and from there through the camera's pose and lens. Matrices are computed afresh on each call, so
 * changes to fields or the transform need no invalidation.
 */
#include "platform/render/Camera.h"

#include <cmath>
#include <glm/ext/matrix_clip_space.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/render/RenderWorld.h"

namespace cs {

Camera::~Camera() {
    // OnDisable may already have removed this camera, so Remove can be called for one that is no
    // longer listed.
    if (RenderWorld* w = RenderWorld::Of(*this)) w->Remove(this);
}
void Camera::OnEnable() {
    if (RenderWorld* w = RenderWorld::Of(*this)) w->Add(this);
}
void Camera::OnDisable() {
    if (RenderWorld* w = RenderWorld::Of(*this)) w->Remove(this);
}

Camera* Camera::main() {
    Engine* engine = Engine::current();
    if (!engine) return nullptr;
    Scene& scene = engine->scene();
    // The tag index gives the first candidate at once; only when it has no
    // enabled camera are the other tagged objects looked at.
    GameObject* first = scene.FindWithTag("MainCamera");
    if (!first) return nullptr;
    if (Camera* c = first->GetComponent<Camera>(); c && c->enabled()) return c;
    for (GameObject* go : scene.FindGameObjectsWithTag("MainCamera"))
        for (Camera* c : go->GetComponents<Camera>())
            if (c->enabled()) return c;
    return nullptr;
}

Camera* Camera::FindByName(const std::string& objectName) {
    GameObject* go = FindGameObject(objectName);
    return go ? go->GetComponent<Camera>() : nullptr;
}

const std::vector<Camera*>& Camera::allCameras() {
    // Lets the function return a valid reference even when no engine is running.
    static const std::vector<Camera*> none;
    Engine* engine = Engine::current();
    return engine ? engine->scene().Registry<RenderWorld>().cameras() : none;
}

Rect Camera::pixelRect() const {
    const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
    // A viewport of {0.5, 0, 0.5, 1} on a 1920 x 1080 screen gives {960, 0, 960, 1080}.
    return {viewport.x * w, viewport.y * h, viewport.width * w, viewport.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // A rect without height yields 1 instead of a division by zero that would spoil the
    // projection.
    return r.height > 0 ? r.width / r.height : 1.f;
}

Matrix4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    // The object's scale is left out, so distances in camera space remain world units.
    return glm::translate(Matrix4(1.f), t.position()) * glm::mat4_cast(t.rotation());
}

Matrix4 Camera::worldToCameraMatrix() const {
    return glm::inverse(cameraToWorldMatrix());
}

Matrix4 Camera::projectionMatrix() const {
    Matrix4 p;
    if (orthographic) {
        const float h = orthographicSize, w = h * aspect();
        p = glm::orthoLH_NO(-w, w, -h, h, nearClipPlane, farClipPlane);
    } else {
        p = glm::perspectiveLH_NO(fieldOfView * math::kDeg2Rad, aspect(), nearClipPlane,
                                  farClipPlane);
    }
    // This also reverses the winding of triangles on screen. ViewportToCamera must apply the same
    // flip, or picking would hit the opposite side.
    if (mirror) p[0] = -p[0];  // x of clip space turned round
    return p;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector4 cam = worldToCameraMatrix() * Vector4(world, 1.f);
    Vector4 clip = projectionMatrix() * cam;
    Vector3 ndc = orthographic ? Vector3(clip) : Vector3(clip) / clip.w;
    // z is the distance along the forward axis, not clip depth, which is what ViewportToWorldPoint
    // needs to go back. It is negative behind the camera, where a perspective x and y are turned
    // round, so check z before using them.
    return {(ndc.x + 1.f) * 0.5f, (ndc.y + 1.f) * 0.5f, cam.z};
}

Vector3 Camera::ViewportToCamera(Vector3 v) const {
    const float ndcX = (v.x * 2.f - 1.f) * (mirror ? -1.f : 1.f), ndcY = v.y * 2.f - 1.f;
    // Half the visible height at distance v.z. With a 60 degree view and z = 10 it is tan(30°) *
    // 10, about 5.77, so viewport y = 1 maps to 5.77 and y = 0.5 to 0.
    const float halfH =
        orthographic ? orthographicSize : std::tan(fieldOfView * math::kDeg2Rad * 0.5f) * v.z;
    return {ndcX * halfH * aspect(), ndcY * halfH, v.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    return Vector3(cameraToWorldMatrix() * Vector4(ViewportToCamera(v), 1.f));
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    Rect r = pixelRect();
    return {r.width > 0 ? (s.x - r.x) / r.width : 0.f, r.height > 0 ? (s.y - r.y) / r.height : 0.f,
            s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(Vector3 v) const {
    Vector3 origin = ViewportToWorldPoint({v.x, v.y, nearClipPlane});
    // Orthographic rays are all parallel; perspective ones fan out from the camera's position. The
    // latter needs a nearClipPlane above 0, or the origin would coincide with that position and
    // leave no direction to normalize.
    Vector3 dir =
        orthographic ? transform().forward() : glm::normalize(origin - transform().position());
    return {origin, dir};
}

Ray Camera::ScreenPointToRay(Vector3 screen) const {
    return ViewportPointToRay(ScreenToViewportPoint(screen));
}

}  // namespace cs
