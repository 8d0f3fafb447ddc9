/*
 * Adds a light to the RenderWorld found for it on enable, and removes it on disable and again on
 * destruction, if one is found.
 */
#include "platform/render/Light.h"

#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"

namespace cs {

Vector3 Light::direction() const {
    return transform().forward();
}
void Light::OnEnable() {
    if (RenderWorld* w = RenderWorld::Of(*this)) w->Add(this);
}
void Light::OnDisable() {
    if (RenderWorld* w = RenderWorld::Of(*this)) w->Remove(this);
}
Light::~Light() {
    if (RenderWorld* w = RenderWorld::Of(*this)) w->Remove(this);
}

}  // namespace cs
