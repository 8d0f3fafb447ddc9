#include "platform/render/RenderWorld.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace cs {
namespace {

template <class T>
void AddOnce(std::vector<T*>& l, T* p) {
    if (std::find(l.begin(), l.end(), p) == l.end()) l.push_back(p);
}

}  // namespace

// A dead component (removed, or its object destroyed) left at its OnDisable;
// its object may be gone by the time its memory goes.
RenderWorld* RenderWorld::Of(const Component& c) {
    return c.attached() && c.IsAlive() ? &c.gameObject().scene().Registry<RenderWorld>() : nullptr;
}

void RenderWorld::Add(Renderer* r) {
    AddOnce(renderers_, r);
    batches_.MarkChanged();
}
void RenderWorld::Remove(Renderer* r) {
    std::erase(renderers_, r);
    batches_.MarkChanged();
}
void RenderWorld::Add(Camera* c) {
    AddOnce(cameras_, c);
}
void RenderWorld::Remove(Camera* c) {
    std::erase(cameras_, c);
}
void RenderWorld::Add(Light* l) {
    AddOnce(lights_, l);
}
void RenderWorld::Remove(Light* l) {
    std::erase(lights_, l);
}
void RenderWorld::Add(Environment* e) {
    AddOnce(environments_, e);
}
void RenderWorld::Remove(Environment* e) {
    std::erase(environments_, e);
}

}  // namespace cs
