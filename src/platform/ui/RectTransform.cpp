/*
 * Stores an element's anchors, pivot, offset and size, and resolves them to screen pixels on
 * demand. Setters and enable, disable or destroy events report to UiChanges. screenRect finds the
 * canvas scale, then works from the outermost rectangle inward, applying RectIn at each level; no
 * result is cached, so each call walks the ancestors again.
 */
#include "platform/ui/RectTransform.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiChanges.h"

namespace cs {

void RectTransform::setAnchorMin(Vector2 v) {
    UiChanges::Set(*this, anchorMin_, v);
}
void RectTransform::setAnchorMax(Vector2 v) {
    UiChanges::Set(*this, anchorMax_, v);
}
void RectTransform::setPivot(Vector2 v) {
    UiChanges::Set(*this, pivot_, v);
}
void RectTransform::setAnchoredPosition(Vector2 v) {
    UiChanges::Set(*this, anchoredPosition_, v);
}
void RectTransform::setSizeDelta(Vector2 v) {
    UiChanges::Set(*this, sizeDelta_, v);
}

void RectTransform::OnEnable() {
    UiChanges::Mark(*this);
}
void RectTransform::OnDisable() {
    UiChanges::Mark(*this);
}
void RectTransform::OnDestroy() {
    UiChanges::Mark(*this);
}

Rect RectTransform::RectIn(const Rect& p, float scale) const {
    const float ax0 = p.x + anchorMin_.x * p.width, ax1 = p.x + anchorMax_.x * p.width;
    const float ay0 = p.y + anchorMin_.y * p.height, ay1 = p.y + anchorMax_.y * p.height;
    const float w = (ax1 - ax0) + sizeDelta_.x * scale;
    const float h = (ay1 - ay0) + sizeDelta_.y * scale;
    // The pivot is placed first, then the rectangle is laid around it. In a parent 800 wide at x
    // 0, with centred anchors and pivot, sizeDelta 100 and scale 2, the pivot lands at 400, the
    // width is 200 and x is 300.
    const float px = ax0 + (ax1 - ax0) * pivot_.x + anchoredPosition_.x * scale;
    const float py = ay0 + (ay1 - ay0) * pivot_.y + anchoredPosition_.y * scale;
    return Rect{px - pivot_.x * w, py - pivot_.y * h, w, h};
}

namespace {
const RectTransform* ParentRect(const Transform& t) {
    // Ancestors without a RectTransform are skipped, so plain grouping objects don't break the
    // chain.
    for (const Transform* p = t.parent(); p; p = p->parent())
        if (auto* r = p->gameObject().GetComponent<RectTransform>()) return r;
    return nullptr;
}
Rect ScreenRectAt(const RectTransform& r, float scale) {
    // Ends the recursion: a root canvas fills the screen whatever its own anchors and size say.
    if (auto* canvas = r.GetComponent<Canvas>(); canvas && canvas->isRootCanvas())
        return Rect{0, 0, static_cast<float>(Screen::width()),
                    static_cast<float>(Screen::height())};
    const RectTransform* parent = ParentRect(r.transform());
    const Rect p = parent ? ScreenRectAt(*parent, scale)
                          : Rect{0, 0, static_cast<float>(Screen::width()),
                                 static_cast<float>(Screen::height())};
    return r.RectIn(p, scale);
}
}  // namespace

float RectTransform::canvasScale() const {
    const Canvas* root = nullptr;
    // The loop runs on to the top without stopping at a match, so the outermost canvas decides the
    // scale, not a nested one.
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject().GetComponent<Canvas>()) root = c;
    return root ? root->scaleFactor() : 1.f;
}

Rect RectTransform::screenRect() const {
    return ScreenRectAt(*this, canvasScale());
}

}  // namespace cs
