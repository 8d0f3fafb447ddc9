#pragma once
// On a parking target: the car counts as parked only when its footprint (its
// solid body box seen from above) lies wholly within the outer edges of the
// bay's painted lines and it stands straight, within `tolerance` degrees of
// the bay's axis either way round. The same rule holds for every car, so a
// small car has more room to spare than a big one, never less.
//
// The target's four corner sensors stay as a cheap first test (each covers
// its quarter of the bay, so any car inside the lines covers all four); this
// rule is the exact one. Judging a pose is a few multiplications: it runs on
// every physics step the car spends in the target and every frame for the HUD.
#include <array>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace cs {

class BoxCollider;
class Collider;
class Transform;

// What the car's pose means for the bay. Bay frame: x across (to the right
// seen from the open end), z along (into the bay), metres from its centre.
struct BayFit {
    // The car's footprint corners in the bay's frame, in the car's own order:
    // front left, front right, rear left, rear right.
    std::array<Vector2, 4> corners{};
    // By the bay's corners (front left, front right, rear left, rear right,
    // as the target lists its sensors): the car's corner that belongs there
    // (the same corner of the car nose in, the opposite one backed in) is
    // inside the lines. All four true exactly when the footprint is inside.
    std::array<bool, 4> cornerInside{};
    float turn = 0;         // degrees off the bay's axis, 0 ... 90, either way round
    bool inside = false;    // every corner within the outer edges of the lines
    bool straight = false;  // turn within the tolerance
    bool facingIn = false;  // the car's nose points into the bay (+z)
    // The shortest move that brings the footprint inside, in the car's own
    // terms (metres): x to the car's right, y forwards. Zero when inside.
    Vector2 move{0, 0};
    float distance = 0;  // metres from the bay's centre to the car's, on the ground

    bool parked() const { return inside && straight; }
};

// What the HUD tells the player to do, in the car's own terms (what the
// keys do). None: nothing to correct (the hold time runs).
enum class ParkHint { None, Forward, Back, TooFarLeft, TooFarRight, Straighten, NoseIn };

// The hint for a pose: the angle first (a turned car cannot be put right by
// moving), then the larger of the two moves, then the nose-in rule.
ParkHint HintFor(const BayFit& fit, bool facingCounts);
// The translation key of a hint; null for None.
const char* HintKey(ParkHint hint);

class InsideLinesRule : public Component {
public:
    CS_COMPONENT(InsideLinesRule)

    // Across and along: the outer edges of the painted lines (metres), centred
    // on the target's object.
    Vector2 size{3.34f, 6.54f};
    float tolerance = 10.f;    // degrees either side of the bay's axis
    float nearDistance = 8.f;  // metres: closer than this the HUD shows the bay inset

    // The pose of a car whose footprint is `body`.
    BayFit Judge(const BoxCollider& body) const;
    // The same for a footprint given in the car's frame: a box of `half`
    // extents (x across the car, y along it) centred at `centre`.
    BayFit Judge(const Transform& car, Vector2 centre, Vector2 half) const;

    // The car's body box: `other` itself when it is a solid box, else the
    // first solid box under its rigid body's object; null when it has none.
    static const BoxCollider* BodyOf(const Collider& other);
};

}  // namespace cs
