/*
 * Each LateUpdate finds the car, measures it if it is a new one, decides from gear and speed
 * whether the picture is on, and then places the camera and projects the guide lines through it
 * for the inset. The camera must be moved before its matrix is read, or the lines would not match
 * the picture.
 */
#include "level/ReversingCamera.h"

#include <cmath>

#include "level/CarBody.h"
#include "level/GameActivity.h"
#include "level/RearCameraInset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/vehicle/RearGuide.h"
#include "platform/vehicle/VehicleController.h"
#include "progress/DrivingAidPrefs.h"

namespace cs {

namespace {
constexpr float kBackwards = 0.1f;  // m/s backwards that count as going back
constexpr float kLift = 0.02f;      // m the lines are drawn above the ground
}  // namespace

void ReversingCamera::Start() {
    camera_ = GetComponent<Camera>();
    switchedOn_ = DrivingAidPrefs::rearCamera();
    // Set so that Show(false) sees a change and really switches the inset off, even if the scene
    // left it active.
    showing_ = true;
    Show(false);
}

void ReversingCamera::OnDisable() {
    Show(false);
}

Quaternion ReversingCamera::mountRotation() const {
    // Turned round to face the car's rear, then tipped down.
    return glm::angleAxis(glm::pi<float>(), Vector3(0, 1, 0)) *
           glm::angleAxis(glm::radians(pitch), Vector3(1, 0, 0));
}

GameObject* ReversingCamera::Car() const {
    if (car) return car.get();
    GameActivity* run = GameActivity::Instance.get();
    return run ? run->car() : nullptr;
}

// Without a body box the earlier measurements stay. The wider side counts: lo.x = -0.8 and hi.x =
// 0.9 give 0.9.
void ReversingCamera::TakeCar(GameObject& c) {
    seen_ = &c;
    vehicle_ = c.GetComponent<VehicleController>();
    Vector3 lo, hi;
    if (CarBodyBox(c, lo, hi)) {
        bumperZ_ = lo.z;
        halfWidth_ = std::max(hi.x, -lo.x);
    }
}

// The inset is touched only on a change, but the camera is set on every call, since the HUD around
// the inset can be hidden while showing_ stays true.
void ReversingCamera::Show(bool on) {
    if (on != showing_) {
        showing_ = on;
        if (inset) inset->gameObject().SetActive(on);
    }
    // The picture only where the inset is seen: not under the pause menu or
    // the end screen, which hide the HUD around it.
    if (camera_) camera_->setEnabled(on && inset && inset->gameObject().activeInHierarchy());
}

void ReversingCamera::LateUpdate() {
    GameObject* c = Car();
    if (c && c != seen_.get()) TakeCar(*c);
    // Reverse gear counts even at a standstill; in other gears a roll of -0.05 m/s is too slow to
    // count.
    const bool back = c && vehicle_ && (vehicle_->gear() < 0 || vehicle_->speed() < -kBackwards);
    sinceBack_ = back ? 0.f : sinceBack_ + Time::deltaTime();
    // PlaceAndDraw uses the car, vehicle, camera and inset unchecked, so this condition must keep
    // testing all four.
    Show(switchedOn_ && c && vehicle_ && camera_ && inset && sinceBack_ <= holdTime);
    if (showing_) PlaceAndDraw(*c);
}

void ReversingCamera::PlaceAndDraw(GameObject& c) {
    const Transform& body = c.transform();
    transform().SetPositionAndRotation(body.TransformPoint(mountPoint()),
                                       body.rotation() * mountRotation());

    // The picture fills the inset's rectangle.
    if (auto* rect = inset->GetComponent<RectTransform>()) {
        const Rect px = rect->screenRect();
        const float w = static_cast<float>(Screen::width()),
                    h = static_cast<float>(Screen::height());
        if (w > 0 && h > 0) camera_->viewport = {px.x / w, px.y / h, px.width / w, px.height / h};
    }

    RearGuideLayout layout;
    layout.wheelbase = vehicle_->wheelbase;
    layout.steerAngle = vehicle_->steerAngle();
    // The axle offset is taken as the midpoint between the axles: offset 0.1 and wheelbase 2.6 put
    // the rear axle at -1.2.
    layout.rearAxleZ = vehicle_->axleOffset - vehicle_->wheelbase * 0.5f;
    layout.bumperZ = bumperZ_;
    layout.halfWidth = halfWidth_;
    layout.length = guideLength;
    const RearGuideLines lines = RearGuide::Build(layout);

    const Matrix4 toClip = camera_->viewProjectionMatrix();
    const float nearPlane = camera_->nearClipPlane;
    auto spot = [&](Vector3 p) {
        p.y += kLift;
        const Vector4 clip = toClip * Vector4(body.TransformPoint(p), 1.f);
        RearCameraInset::Spot s;
        // Tested before the division, which would mirror points behind the camera into the
        // picture.
        s.seen = clip.w > nearPlane;
        // From -1 ... 1 to 0 ... 1: a quotient of 0.5 becomes 0.75.
        if (s.seen) s.at = Vector2(clip.x, clip.y) / clip.w * 0.5f + 0.5f;
        return s;
    };
    RearCameraInset::Line left, right;
    for (size_t i = 0; i < left.size(); ++i) {
        left[i] = spot(lines.left[i]);
        right[i] = spot(lines.right[i]);
    }
    std::array<RearCameraInset::Band, RearGuideLines::kBands.size()> bands;
    for (size_t b = 0; b < bands.size(); ++b)
        bands[b] = {spot(lines.bands[b][0]), spot(lines.bands[b][1])};
    inset->Show(left, right, bands);
}

}  // namespace cs
