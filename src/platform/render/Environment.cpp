#include "platform/render/Environment.h"

#include "platform/render/RenderWorld.h"

namespace cs {

void Environment::OnEnable() { RenderWorld::Add(this); }
void Environment::OnDisable() { RenderWorld::Remove(this); }
Environment::~Environment() { RenderWorld::Remove(this); }

}  // namespace cs
