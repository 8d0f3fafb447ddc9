/*
 * Tells the component registry which fields of the physics components exist and under what names.
 * The two templates register the fields that colliders of one kind share and return the builder,
 * so each call in RegisterPhysicsComponents chains just the fields of its own type.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/physics/BoxCollider.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SphereCollider.h"
#include "platform/serialize/ComponentRegistry.h"

namespace cs {
namespace {

template <class T>
ComponentTypeBuilder<T> Register3D() {
    auto b = Registry().Register<T>();
    // &Collider::isTrigger has type bool Collider::*, whichever T is used; the cast makes it a
    // member pointer of T, the type this builder is for. Deriving T from Collider is what makes
    // the cast legal.
    b.Field("isTrigger", static_cast<bool T::*>(&Collider::isTrigger))
        .Field("center", static_cast<Vector3 T::*>(&Collider::center));
    return b;
}

template <class T>
ComponentTypeBuilder<T> Register2D() {
    auto b = Registry().Register<T>();
    // Only offset is shared here; a 2D collider's size or radius is added by the caller.
    b.Field("offset", static_cast<Vector2 T::*>(&Collider2D::offset));
    return b;
}

}  // namespace

// The strings are separate from the C++ names: renaming a member leaves its registered name alone,
// and a new member stays unregistered until it gets a line here.
void RegisterPhysicsComponents() {
    Registry()
        .Register<Rigidbody>()
        .Field("mass", &Rigidbody::mass)
        .Field("isKinematic", &Rigidbody::isKinematic)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("centerOfMass", &Rigidbody::centerOfMass)
        .Field("startAsleep", &Rigidbody::startAsleep);
    Register3D<BoxCollider>().Field("size", &BoxCollider::size);
    Register3D<SphereCollider>().Field("radius", &SphereCollider::radius);
    Register3D<CapsuleCollider>()
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
    Register3D<MeshCollider>()
        .Field("vertices", &MeshCollider::vertices)
        .Field("triangles", &MeshCollider::triangles);
    Registry()
        .Register<Rigidbody2D>()
        .Field("bodyType", &Rigidbody2D::bodyType)
        .Field("velocity", &Rigidbody2D::velocity)
        .Field("gravityScale", &Rigidbody2D::gravityScale);
    Register2D<BoxCollider2D>().Field("size", &BoxCollider2D::size);
    Register2D<CircleCollider2D>().Field("radius", &CircleCollider2D::radius);
}

}  // namespace cs
