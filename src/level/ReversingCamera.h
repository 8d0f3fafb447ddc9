#pragma once
// The reversing camera: while the car goes backwards, a camera on its rear
// bumper, looking back and down, draws the world into the HUD's inset
// (RearCameraInset), with the guide lines for the steering angle the car has
// now (from its own wheelbase, see RearGuide.h) and the distance bands.
// It comes on with reverse engaged or the car rolling backwards and stays on
// holdTime after, so a pause in a manoeuvre does not blink the picture;
// otherwise the camera and the inset are off and cost nothing. Switched off
// in the settings (read as the level starts), it never comes on.
//
// The camera lives on this component's object, moved onto the car each
// frame after the car has moved; its picture has no shadows (a small,
// cheap pass) and fills the inset's rectangle exactly.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace cs {

class Camera;
class GameObject;
class RearCameraInset;
class VehicleController;

class ReversingCamera final : public Component {
public:
    CS_COMPONENT(ReversingCamera)

    Ref<GameObject> car;         // optional: else the level run's car
    Ref<RearCameraInset> inset;  // the HUD picture, active while reversing
    float height = 0.8f;         // m above the ground, at the rear bumper
    float pitch = 40.f;          // degrees down from level
    float guideLength = 3.f;     // m of path the guide lines show
    float holdTime = 1.f;        // s the picture stays after the car stops going back

    void Start() override;
    void LateUpdate() override;
    void OnDisable() override;

    // Going backwards (or was, within holdTime); the picture draws while the
    // HUD around the inset shows too.
    bool showing() const { return showing_; }
    // Where the camera sits and looks, in the car's axes.
    Vector3 mountPoint() const { return {0.f, height, bumperZ_ - 0.05f}; }
    Quaternion mountRotation() const;

private:
    GameObject* Car() const;
    void TakeCar(GameObject& c);
    void Show(bool on);
    void PlaceAndDraw(GameObject& c);

    Ref<Camera> camera_;
    Ref<GameObject> seen_;
    Ref<VehicleController> vehicle_;
    float bumperZ_ = -2.f;     // m, the rear face of the body, car axes
    float halfWidth_ = 0.85f;  // m
    float sinceBack_ = 1e9f;   // s since the car last went backwards
    bool showing_ = false;
    bool switchedOn_ = true;  // the settings' switch
};

}  // namespace cs
