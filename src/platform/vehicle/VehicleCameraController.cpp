/*
 * Places the camera once per frame, after the car has moved, in one of three views. The top-down
 * and cockpit views are set directly from their targets. The chase view eases a free position
 * towards a blend of the chase and overhead spots, then shortens its distance from the look point
 * to what a sphere sweep allows. The free position ignores obstacles, so a wall never disturbs the
 * easing. Field of view and shake time advance in every view.
 */
#include "platform/vehicle/VehicleCameraController.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/io/Store.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"

namespace cs {

void VehicleCameraController::SetView(int view) {
    // The second modulo brings negative numbers into range: -1 gives -1 + 3 = 2, the top-down
    // view.
    view_ = ((view % kViewCount) + kViewCount) % kViewCount;
    if (!viewKey.empty()) Prefs::SetInt(viewKey, view_);
}

// On start, before the first frame is drawn from it.
void VehicleCameraController::Start() {
    if (viewKey.empty()) return;
    // A stored number outside the views falls back to the chase view instead of wrapping.
    const int stored = Prefs::GetInt(viewKey, Chase);
    view_ = stored >= 0 && stored < kViewCount ? stored : Chase;
}

void VehicleCameraController::Shake(float metres, float seconds) {
    shakeMetres_ = std::max(metres, 0.f);
    // The lower bound keeps the division by shakeSeconds_ in LateUpdate away from zero.
    shakeSeconds_ = std::max(seconds, 1e-3f);
    shakeLeft_ = shakeSeconds_;
}

float VehicleCameraController::FieldOfViewFor(float sceneFov, float aspect, float narrowAspect,
                                              float maxFov) {
    // With a 60 degree scene view and narrowAspect 1, an aspect of 0.5 doubles the half-angle's
    // tangent from 0.577 to 1.155, which gives about 98 degrees. An aspect of 0.4 would give about
    // 111 and is held at a maxFov of 105.
    if (aspect <= 0 || aspect >= narrowAspect) return sceneFov;
    // The same horizontal half-angle as at narrowAspect.
    const float halfTan = std::tan(sceneFov * 0.5f * math::kDeg2Rad) * narrowAspect / aspect;
    const float widened = 2.f * std::atan(halfTan) * math::kRad2Deg;
    return std::clamp(widened, sceneFov, std::max(sceneFov, maxFov));
}

// Each frame: the window may turn or change size at any time.
void VehicleCameraController::FitFieldOfView() {
    if (!camera_) camera_ = gameObject().GetComponent<Camera>();
    Camera* camera = camera_.get();
    if (!camera) return;
    // Must be read before the first write below; taking the widened value as the base would widen
    // it further every frame.
    if (sceneFov_ < 0) sceneFov_ = camera->fieldOfView;
    camera->fieldOfView = FieldOfViewFor(sceneFov_, camera->aspect(), narrowAspect, maxFieldOfView);
}

void VehicleCameraController::LateUpdate() {
    if (Input::GetKeyDown(KeyCode::C)) ChangeView();
    FitFieldOfView();
    Transform& cam = transform();
    // The strength fades linearly to zero. It is worked out before the countdown, so the first
    // frame gets the full shake.
    const float shake = shakeLeft_ > 0 ? shakeMetres_ * shakeLeft_ / shakeSeconds_ : 0.f;
    const float shookFor = shakeSeconds_ - shakeLeft_;
    shakeLeft_ = std::max(shakeLeft_ - Time::deltaTime(), 0.f);
    // Without a fixedTarget the cockpit view falls through to the chase view.
    if (view_ == Cockpit && fixedTarget) {
        cam.SetPositionAndRotation(fixedTarget->position(), fixedTarget->rotation());
        return;
    }
    Transform* car = followTarget.get();
    if (!car) return;
    if (view_ == TopDown) {
        PlaceTopDown(*car, shake, shookFor);
        return;
    }
    float dt = Time::deltaTime();
    Vector3 pivot = car->position() + Vector3(0, lookHeight, 0);
    PhysicsWorld* world = FindSubsystem<PhysicsWorld>();
    UpdateClimb(world, pivot, *car, dt);
    Vector3 wanted = glm::mix(ChaseSpot(*car), OverheadSpot(*car), climb_);
    if (!hasFree_) free_ = cam.position(), hasFree_ = true;
    free_ = glm::mix(free_, wanted, CatchUp(dt));
    Vector3 toCam = free_ - pivot;
    float reach = glm::length(toCam);
    if (reach > 1e-4f) {
        Vector3 dir = toCam / reach;
        cam.setPosition(pivot + dir * std::min(reach, ClearDistance(world, pivot, free_, dt)));
    }
    cam.LookAt(pivot);
    // Added after LookAt, so the aim does not turn to cancel it, and never written to free_, so it
    // leaves no drift behind.
    if (shake > 0) {
        // Two unrelated sines across and up the view: a jolt, not a sway.
        cam.setPosition(cam.position() + shake * (std::sin(shookFor * 83.f) * cam.right() +
                                                  std::sin(shookFor * 67.f + 1.3f) * cam.up()));
    }
}

// Held on the car outright, with no easing: from above any lag shows as the
// car sliding off the middle of the screen.
void VehicleCameraController::PlaceTopDown(const Transform& car, float shake, float shookFor) {
    Vector3 nose = car.forward();
    nose.y = 0;
    const float len = glm::length(nose);
    nose = len > 1e-4f ? nose / len : Vector3(0, 0, 1);
    Vector3 spot = car.position() + Vector3(0, topDownHeight, 0);
    if (shake > 0) {
        const Vector3 side = glm::cross(Vector3(0, 1, 0), nose);
        spot +=
            shake * (std::sin(shookFor * 83.f) * side + std::sin(shookFor * 67.f + 1.3f) * nose);
    }
    // The nose serves as the up direction because the world's up is parallel to a straight-down
    // view.
    transform().SetPositionAndRotation(spot, math::LookRotation(Vector3(0, -1, 0), nose));
}

Vector3 VehicleCameraController::ChaseSpot(const Transform& car) const {
    // Behind the car along its heading in the ground plane, so the view does
    // not dip when the car pitches.
    Vector3 back = -car.forward();
    back.y = 0;
    float len = glm::length(back);
    back = len > 1e-4f ? back / len : Vector3(0, 0, -1);
    return car.position() + back * distance + Vector3(0, height, 0);
}

Vector3 VehicleCameraController::OverheadSpot(const Transform& car) const {
    Vector3 back = ChaseSpot(car) - car.position() - Vector3(0, height, 0);
    // Rescales the level offset: 6 m behind becomes 2 m with a factor of 1/3. A distance near zero
    // puts the spot straight above the car.
    back *= distance > 1e-4f ? overheadDistance / distance : 0.f;
    return car.position() + back + Vector3(0, overheadHeight, 0);
}

void VehicleCameraController::UpdateClimb(PhysicsWorld* world, Vector3 pivot, const Transform& car,
                                          float dt) {
    const Vector3 toChase = ChaseSpot(car) - pivot;
    const float reach = glm::length(toChase);
    // Sweeps towards the chase spot, not the camera's present place, so climbing does not itself
    // clear the way and bring the view down again. Taking the smaller of climbBelow and reach
    // keeps a short chase distance from counting as blocked: with a clear reach of 3 m, 3 < 3 is
    // false.
    const bool blocked = SweepReach(world, pivot, toChase, reach) < std::min(climbBelow, reach);
    climb_ += ((blocked ? 1.f : 0.f) - climb_) * CatchUp(dt);
}

void VehicleCameraController::Snap() {
    Transform* car = followTarget.get();
    if (!car) return;
    free_ = ChaseSpot(*car);
    hasFree_ = true;
    // Makes the next ClearDistance take its sweep result outright instead of easing out from the
    // old place's distance.
    clear_ = -1.f;
    climb_ = 0.f;
    if (view_ == Chase) transform().setPosition(free_);
}

float VehicleCameraController::ClearDistance(PhysicsWorld* world, Vector3 pivot, Vector3 wanted,
                                             float dt) {
    Vector3 toCam = wanted - pivot;
    float reach = glm::length(toCam);
    // The floor is itself capped at reach, so the allowed distance never exceeds the wanted one.
    float allowed = std::max(SweepReach(world, pivot, toCam, reach), std::min(minDistance, reach));
    // In at once, so it never ends inside a wall; out again at the chase's own pace.
    if (clear_ < 0 || allowed < clear_)
        clear_ = allowed;
    else
        clear_ += (allowed - clear_) * CatchUp(dt);
    return clear_;
}

const Rigidbody* VehicleCameraController::OwnBody() {
    Transform* car = followTarget.get();
    if (!car) return nullptr;
    if (bodyOf_.get() != car || !body_) {
        bodyOf_ = car;
        body_ = car->gameObject().GetComponent<Rigidbody>();
    }
    return body_.get();
}

float VehicleCameraController::SweepReach(PhysicsWorld* world, Vector3 from, Vector3 toward,
                                          float reach) {
    if (!world || reach <= 1e-4f) return reach;
    RaycastHit hit;
    return world->SphereCast(from, radius, toward, reach, hit, OwnBody())
               ? std::min(hit.distance, reach)
               : reach;
}

float VehicleCameraController::CatchUp(float dt) const {
    // The gap left shrinks by exp(-damping * dt), and these factors multiply, so two steps of
    // 1/120 s close as much as one of 1/60 s: about 6.4% at damping 4. Zero dt closes nothing.
    return 1.f - std::exp(-std::max(damping, 0.f) * dt);
}

}  // namespace cs
