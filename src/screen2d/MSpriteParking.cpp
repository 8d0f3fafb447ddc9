/*
 * Maps the plain properties onto the object's transform and renderer, reading them back from there
 * rather than from copies. Only the picture path and the tint are remembered here, as last
 * written. The drawn size is measured anew on each call from the renderers' world boxes, so it
 * follows scale, rotation and active children.
 */
#include "screen2d/MSpriteParking.h"

#include <algorithm>
#include <limits>

#include "platform/core/GameObject.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace cs {

float MSpriteParking::x() const {
    return transform().position().x;
}
void MSpriteParking::setX(float v) {
    Vector3 p = transform().position();
    p.x = v;
    transform().setPosition(p);
}
float MSpriteParking::y() const {
    return transform().position().y;
}
void MSpriteParking::setY(float v) {
    Vector3 p = transform().position();
    p.y = v;
    transform().setPosition(p);
}
float MSpriteParking::rotation() const {
    return transform().eulerAngles().z;
}
void MSpriteParking::setRotation(float degrees) {
    // Sets the whole world rotation, so any turn about x or y is lost.
    transform().setRotation(math::Euler(0, 0, degrees));
}
float MSpriteParking::scaleX() const {
    return transform().localScale().x;
}
void MSpriteParking::setScaleX(float v) {
    // Scale is relative to the parent, whereas x and y are world coordinates.
    Vector3 s = transform().localScale();
    s.x = v;
    transform().setLocalScale(s);
}
float MSpriteParking::scaleY() const {
    return transform().localScale().y;
}
void MSpriteParking::setScaleY(float v) {
    Vector3 s = transform().localScale();
    s.y = v;
    transform().setLocalScale(s);
}
float MSpriteParking::alpha() const {
    Renderer* r = GetComponent<Renderer>();
    return r ? r->drawMaterial().color.a : 0.f;
}
void MSpriteParking::setAlpha(float a) {
    if (Renderer* r = GetComponent<Renderer>()) r->material()->color.a = a;
}

float MSpriteParking::width() const {
    return Extent(0);
}
float MSpriteParking::height() const {
    return Extent(1);
}

// Measures along one axis, 0 for x and 1 for y, from the lowest to the highest edge of the group.
// A sprite spanning -1 to 1 with a child spanning 0.5 to 3 gives 4, gaps between sprites included.
float MSpriteParking::Extent(int axis) const {
    // Starting from opposite infinities lets the first box set both edges.
    float hi = -std::numeric_limits<float>::infinity();
    float lo = std::numeric_limits<float>::infinity();
    bool drawn = false;
    const auto take = [&](const GameObject& go) {
        if (const Renderer* r = go.GetComponent<Renderer>()) {
            const Bounds b = r->bounds();
            hi = std::max(hi, b.max()[axis]);
            lo = std::min(lo, b.min()[axis]);
            drawn = true;
        }
    };
    if (!gameObject().activeInHierarchy()) return 0;
    // Walks the group in place, so measuring allocates nothing.
    const auto walk = [&](const auto& self, const Transform& t) -> void {
        const GameObject& go = t.gameObject();
        // An inactive child ends its whole branch.
        if (!go.activeInHierarchy()) return;
        // A child without MSpriteParking adds nothing itself, but its own children are still
        // visited.
        if (go.GetComponent<MSpriteParking>()) take(go);
        for (const Transform* child : t.children()) self(self, *child);
    };
    take(gameObject());
    for (const Transform* child : transform().children()) walk(walk, *child);
    // A group that draws nothing has no size (rather than an endless one).
    return drawn ? hi - lo : 0.f;
}

void MSpriteParking::setSrc(const std::string& path) {
    // Kept even when there is no sprite renderer, so src() can name a path that was not loaded.
    _src = path;
    if (SpriteRenderer* r = spriteRenderer()) r->sprite = Sprite::Load(path);
}

void MSpriteParking::setColor(Color c) {
    _color = c;
    if (SpriteRenderer* r = spriteRenderer()) r->color = c;
}

SpriteRenderer* MSpriteParking::spriteRenderer() const {
    return GetComponent<SpriteRenderer>();
}

}  // namespace cs
