/*
 * Registers 2D colliders and bodies with Physics2D on enable and takes them out on disable; a
 * collider's body is looked up on each call, not stored.
 */
#include "platform/physics/Collider2D.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace cs {

Rigidbody2D* Collider2D::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody2D>();
}

void Collider2D::OnEnable() {
    Physics2D::Add(*this);
}
void Collider2D::OnDisable() {
    Physics2D::Remove(*this);
}

void Rigidbody2D::OnEnable() {
    Physics2D::Add(*this);
}
void Rigidbody2D::OnDisable() {
    Physics2D::Remove(*this);
}

}  // namespace cs
