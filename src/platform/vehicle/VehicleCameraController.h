#pragma once
// On the main camera: a chase view that trails behind and above the car and
// looks at it, a cockpit view at the car's driver viewpoint, and a top-down
// view straight above the car, its top edge towards the car's nose so it turns
// with the car. Key C or ChangeView() (a UI button) steps through them in that
// order; with a viewKey the choice is kept in the stored settings, so the
// next level and the next launch open on the view the player left. The chase view keeps out
// of solid things: a sphere swept from the car towards the wanted place stops
// at the first wall or prop, and the camera sits in front of it. Where a wall
// close behind the car would pull it in that far (the view would end up in
// the car's roof), it climbs instead to a place high above and just behind
// the car, looking down on it, and comes down again once the way back is
// clear: the view a driver needs to turn round between walls.
//
// The camera's field of view is the scene's for screens at least as wide as
// narrowAspect; on narrower (upright) screens the vertical view widens so the
// horizontal one stays that of narrowAspect, up to maxFieldOfView, and the lot
// stays in sight instead of shrinking to a slit.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

namespace cs {

class Camera;
class PhysicsWorld;
class Rigidbody;
class Transform;

class VehicleCameraController final : public Component {
public:
    CS_COMPONENT(VehicleCameraController)

    enum View { Chase = 0, Cockpit = 1, TopDown = 2 };
    static constexpr int kViewCount = 3;

    Ref<Transform> followTarget;   // the car
    Ref<Transform> fixedTarget;    // the driver viewpoint inside the car
    float distance = 6.f;          // metres behind the car
    float height = 2.5f;           // metres above the car
    float damping = 4.f;           // 1/s: how fast the chase view catches up
    float lookHeight = 0.8f;       // metres above the car's origin the chase view looks at
    float radius = 0.3f;           // metres of room the camera keeps from solid things
    float minDistance = 1.f;       // metres from the look point it may be pulled in to
    float climbBelow = 3.5f;       // metres of clear chase view under which the view climbs
    float overheadHeight = 7.f;    // metres above the car the climbed view sits...
    float overheadDistance = 2.f;  // ...and this far behind it
    float narrowAspect = 1.f;      // width / height under which the view widens
    float maxFieldOfView = 105.f;  // degrees, vertical, at the narrowest
    // Metres above the car's origin the top-down view sits: at the usual 60
    // degrees it takes in a square some 14 m across, the car and the bays round it.
    float topDownHeight = 12.f;
    std::string viewKey;  // stored int key of the chosen view; "" keeps it for this scene only

    // The vertical field of view for a screen of `aspect`, given the scene's.
    static float FieldOfViewFor(float sceneFov, float aspect, float narrowAspect, float maxFov);

    void ChangeView() { SetView(view_ + 1); }
    // Any int; wrapped into the views. Written to viewKey when there is one.
    void SetView(int view);
    int view() const { return view_; }
    // Puts the chase view straight at its place behind the car, with no
    // easing (the car was just put somewhere else).
    void Snap();
    // A brief shake of the chase view (a hard hit): up to `metres` off its
    // place, dying away over `seconds`. The cockpit view stays still: it is
    // the driver's own eyes, and a shaking interior reads as a glitch.
    void Shake(float metres, float seconds);
    bool shaking() const { return shakeLeft_ > 0; }

    void Start() override;
    void LateUpdate() override;

private:
    void PlaceTopDown(const Transform& car, float shake, float shookFor);
    void FitFieldOfView();
    // How far from the look point the chase view may sit now, given what is
    // in the way: shorter at once, longer again smoothly.
    float ClearDistance(PhysicsWorld* world, Vector3 pivot, Vector3 wanted, float dt);
    Vector3 ChaseSpot(const Transform& car) const;     // where the chase view wants to be
    Vector3 OverheadSpot(const Transform& car) const;  // where it climbs to
    // Eases climb_ towards 1 while the chase spot's view of the car is
    // blocked closer than climbBelow, towards 0 once it is clear.
    void UpdateClimb(PhysicsWorld* world, Vector3 pivot, const Transform& car, float dt);
    // Metres the camera's sphere travels from `from` along `toward` before it
    // touches something solid other than the car; `reach` when nothing is in
    // the way.
    float SweepReach(PhysicsWorld* world, Vector3 from, Vector3 toward, float reach);
    // The car's own body, which the sweeps pass through; looked up again only
    // when the car changes or has none yet, not on every sweep.
    const Rigidbody* OwnBody();
    // Frame-rate independent smoothing: the share of a gap closed in `dt`,
    // the same share per second whatever the frame rate.
    float CatchUp(float dt) const;

    int view_ = Chase;
    Vector3 free_{0};       // the smoothed chase position with nothing in the way
    bool hasFree_ = false;  // free_ follows the camera's first place
    float clear_ = -1.f;    // metres the camera may be from the pivot; < 0: not yet known
    float climb_ = 0.f;     // 0: the chase spot, 1: the overhead spot
    float shakeMetres_ = 0.f, shakeSeconds_ = 0.f, shakeLeft_ = 0.f;
    float sceneFov_ = -1.f;  // the camera's own field of view, read once; < 0: not yet
    Ref<Camera> camera_;     // on this object, found once
    Ref<Transform> bodyOf_;  // the car whose body body_ is
    Ref<Rigidbody> body_;
};

}  // namespace cs
