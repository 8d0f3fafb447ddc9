/*
 * Forwards a component's lookups to its game object, and its routines and enabled changes to that
 * object's scene. The accessors and routine calls need a component already put on an object, while
 * setEnabled and isActiveAndEnabled also work before that.
 */
#include "platform/core/Component.h"

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace cs {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(const std::string& tag) const {
    return gameObject_->CompareTag(tag);
}

// Setting the current value again returns early, so the scene hears of real changes only. Before
// the component is attached, just the flag changes.
void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    if (gameObject_ && this == &gameObject_->transform()) return;  // a transform is always on
    enabled_ = on;
    if (gameObject_) gameObject_->scene().OnComponentEnabledChanged(*this);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::StartCoroutine(Routine routine) {
    return gameObject_->scene().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineHandle handle) {
    gameObject_->scene().StopRoutine(handle);
}

void Component::StopAllCoroutines() {
    gameObject_->scene().StopRoutinesOf(*this);
}

}  // namespace cs
