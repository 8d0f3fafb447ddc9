#include "platform/render/RenderWorld.h"

#include <algorithm>

namespace cs {
namespace {

template <class T>
std::vector<T*>& List() {
    static std::vector<T*> list;
    return list;
}

template <class T>
void AddOnce(T* p) {
    auto& l = List<T>();
    if (std::find(l.begin(), l.end(), p) == l.end()) l.push_back(p);
}

template <class T>
void RemoveAll(T* p) {
    std::erase(List<T>(), p);
}

}  // namespace

void RenderWorld::Add(Renderer* r) { AddOnce(r); }
void RenderWorld::Remove(Renderer* r) { RemoveAll(r); }
void RenderWorld::Add(Camera* c) { AddOnce(c); }
void RenderWorld::Remove(Camera* c) { RemoveAll(c); }
void RenderWorld::Add(Light* l) { AddOnce(l); }
void RenderWorld::Remove(Light* l) { RemoveAll(l); }
void RenderWorld::Add(Environment* e) { AddOnce(e); }
void RenderWorld::Remove(Environment* e) { RemoveAll(e); }

const std::vector<Renderer*>& RenderWorld::renderers() { return List<Renderer>(); }
const std::vector<Camera*>& RenderWorld::cameras() { return List<Camera>(); }
Light* RenderWorld::light() { return List<Light>().empty() ? nullptr : List<Light>().front(); }
Environment* RenderWorld::environment() {
    return List<Environment>().empty() ? nullptr : List<Environment>().front();
}

}  // namespace cs
