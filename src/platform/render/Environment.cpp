/*
 * Lists the settings with the scene's RenderWorld while enabled; the destructor takes them out
 * too, so no stale pointer stays.
 */
#include "platform/render/Environment.h"

#include "platform/render/RenderWorld.h"

namespace cs {

void Environment::OnEnable() {
    if (RenderWorld* w = RenderWorld::Of(*this)) w->Add(this);
}
void Environment::OnDisable() {
    if (RenderWorld* w = RenderWorld::Of(*this)) w->Remove(this);
}
Environment::~Environment() {
    if (RenderWorld* w = RenderWorld::Of(*this)) w->Remove(this);
}

}  // namespace cs
