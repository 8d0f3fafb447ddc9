#include "level/InsideLinesRule.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

namespace cs {

namespace {
// A ground direction of unit length (y dropped); a car pitched on a kerb
// still points where it points.
Vector2 Flat(Vector3 v) {
    const float l = std::hypot(v.x, v.z);
    return l > 0 ? Vector2(v.x / l, v.z / l) : Vector2(0, 1);
}
float Dot(Vector2 a, Vector2 b) {
    return a.x * b.x + a.y * b.y;
}
}  // namespace

BayFit InsideLinesRule::Judge(const BoxCollider& body) const {
    const Vector3 scale = body.transform().lossyScale();
    const Vector2 half(std::fabs(body.size.x * scale.x) * 0.5f,
                       std::fabs(body.size.z * scale.z) * 0.5f);
    return Judge(body.transform(), Vector2(body.center.x * scale.x, body.center.z * scale.z), half);
}

BayFit InsideLinesRule::Judge(const Transform& car, Vector2 centre, Vector2 half) const {
    BayFit fit;
    const Transform& bay = transform();
    const Vector2 bayRight = Flat(bay.right()), bayAlong = Flat(bay.forward());
    const Vector2 carRight = Flat(car.right()), carFwd = Flat(car.forward());
    const Vector3 origin = car.position() - bay.position();
    const Vector2 o(origin.x, origin.z);
    // The car's own axes and centre in the bay's frame.
    const Vector2 r(Dot(carRight, bayRight), Dot(carRight, bayAlong));
    const Vector2 f(Dot(carFwd, bayRight), Dot(carFwd, bayAlong));
    const Vector2 c(Dot(o, bayRight) + r.x * centre.x + f.x * centre.y,
                    Dot(o, bayAlong) + r.y * centre.x + f.y * centre.y);
    fit.distance = std::hypot(c.x, c.y);
    fit.facingIn = f.y >= 0;
    fit.turn = std::acos(std::clamp(std::fabs(f.y), 0.f, 1.f)) * math::kRad2Deg;
    fit.straight = fit.turn <= tolerance;

    const Vector2 edge = size * 0.5f;
    static constexpr float kSides[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
    float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
    for (int i = 0; i < 4; ++i) {
        const float sx = kSides[i][0] * half.x, sz = kSides[i][1] * half.y;
        const Vector2 p(c.x + r.x * sx + f.x * sz, c.y + r.y * sx + f.y * sz);
        fit.corners[i] = p;
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minZ = std::min(minZ, p.y), maxZ = std::max(maxZ, p.y);
        // Backed in, the car's front left corner belongs in the bay's rear right.
        fit.cornerInside[fit.facingIn ? i : 3 - i] =
            std::fabs(p.x) <= edge.x && std::fabs(p.y) <= edge.y;
    }
    fit.inside = minX >= -edge.x && maxX <= edge.x && minZ >= -edge.y && maxZ <= edge.y;

    // The smallest shift that brings each axis inside (none when the car is
    // too big for it either way), turned into the car's own terms.
    auto shift = [](float lo, float hi, float limit) {
        if (hi > limit && lo >= -limit) return limit - hi;
        if (lo < -limit && hi <= limit) return -limit - lo;
        return 0.f;
    };
    const Vector2 d(shift(minX, maxX, edge.x), shift(minZ, maxZ, edge.y));
    fit.move = Vector2(d.x * r.x + d.y * r.y, d.x * f.x + d.y * f.y);
    return fit;
}

const BoxCollider* InsideLinesRule::BodyOf(const Collider& other) {
    if (auto* box = dynamic_cast<const BoxCollider*>(&other); box && !box->isTrigger) return box;
    const Rigidbody* body = other.attachedRigidbody();
    if (!body) return nullptr;
    for (BoxCollider* box : body->gameObject().GetComponentsInChildren<BoxCollider>())
        if (!box->isTrigger) return box;
    return nullptr;
}

ParkHint HintFor(const BayFit& fit, bool facingCounts) {
    if (!fit.straight) return ParkHint::Straighten;
    if (!fit.inside) {
        if (std::fabs(fit.move.y) >= std::fabs(fit.move.x))
            return fit.move.y > 0 ? ParkHint::Forward : ParkHint::Back;
        // The car has to go to its right: it stands too far to its left.
        return fit.move.x > 0 ? ParkHint::TooFarLeft : ParkHint::TooFarRight;
    }
    if (!facingCounts) return ParkHint::NoseIn;
    return ParkHint::None;
}

const char* HintKey(ParkHint hint) {
    switch (hint) {
        case ParkHint::Forward:
            return "park_forward";
        case ParkHint::Back:
            return "park_back";
        case ParkHint::TooFarLeft:
            return "park_too_left";
        case ParkHint::TooFarRight:
            return "park_too_right";
        case ParkHint::Straighten:
            return "park_straighten";
        case ParkHint::NoseIn:
            return "nose_in";
        case ParkHint::None:
            break;
    }
    return nullptr;
}

}  // namespace cs
