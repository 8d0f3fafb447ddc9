/*
 * Gives layout groups their child list and placement, and reports changes of settings or enabled
 * state through UiChanges.
 */
#include "platform/ui/LayoutGroup.h"

#include "platform/core/GameObject.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiChanges.h"

namespace cs {

void LayoutGroup::setPadding(Vector4 p) {
    UiChanges::Set(*this, padding_, p);
}
void LayoutGroup::setChildAlignment(TextAnchor a) {
    UiChanges::Set(*this, childAlignment_, a);
}
void LayoutGroup::OnEnable() {
    UiChanges::Mark(*this);
}
void LayoutGroup::OnDisable() {
    UiChanges::Mark(*this);
}

const std::vector<RectTransform*>& LayoutGroup::Children() {
    // The same vector is refilled on each call, so a list returned earlier changes too.
    children_.clear();
    for (Transform* t : transform().children()) {
        if (!t->gameObject().activeSelf()) continue;
        if (auto* r = t->gameObject().GetComponent<RectTransform>()) children_.push_back(r);
    }
    return children_;
}

void LayoutGroup::Place(RectTransform& child, float x, float y, Vector2 size) {
    child.setAnchorMin(Vector2(0, 1));
    child.setAnchorMax(Vector2(0, 1));
    child.setSizeDelta(size);
    const Vector2 pivot = child.pivot();
    // Anchored y points up, hence the minus. With x 10, y 20, size 100 by 40 and a centred pivot
    // this gives (60, -40).
    child.setAnchoredPosition(Vector2(x + pivot.x * size.x, -(y + (1 - pivot.y) * size.y)));
}

}  // namespace cs
