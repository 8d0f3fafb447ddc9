#include "platform/render/Light.h"

#include "platform/core/Transform.h"
#include "platform/render/RenderWorld.h"

namespace cs {

Vector3 Light::direction() const { return transform().forward(); }
void Light::OnEnable() { RenderWorld::Add(this); }
void Light::OnDisable() { RenderWorld::Remove(this); }
Light::~Light() { RenderWorld::Remove(this); }

}  // namespace cs
