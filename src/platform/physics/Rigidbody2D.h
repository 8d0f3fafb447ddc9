#pragma once
// A flat body: its velocity moves the object each fixed step. Colliders are
// not pushed apart (the 2D screens use colliders only for hit tests).
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/serialize/FieldCodecFwd.h"

namespace cs {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
// Scene files give the body type as its number.
template <>
struct EnumReadAsNumber<RigidbodyType2D> : std::true_type {};

class Rigidbody2D final : public Component {
public:
    CS_COMPONENT(Rigidbody2D)
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    Vector2 velocity{0, 0};    // world units per second
    float gravityScale = 1.f;  // dynamic bodies fall at 9.81 × this

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace cs
