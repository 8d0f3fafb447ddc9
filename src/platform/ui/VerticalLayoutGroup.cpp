/*
 * Stacks a group's children in a column, working in units with the canvas scale divided out, and
 * passes property edits through UiChanges::Set.
 */
#include "platform/ui/VerticalLayoutGroup.h"

#include "platform/ui/RectTransform.h"
#include "platform/ui/UiChanges.h"

namespace cs {

void VerticalLayoutGroup::setSpacing(float s) {
    UiChanges::Set(*this, spacing_, s);
}
void VerticalLayoutGroup::setChildControlWidth(bool on) {
    UiChanges::Set(*this, childControlWidth_, on);
}

void VerticalLayoutGroup::Arrange(const Rect& pixels, float scale) {
    const auto& children = Children();
    if (children.empty() || scale <= 0) return;
    const float innerW = pixels.width / scale - padding_.x - padding_.y;
    const float innerH = pixels.height / scale - padding_.z - padding_.w;
    // A child's size is what its fields give it now (stretched anchors included).
    const Rect parentUnits{0, 0, pixels.width / scale, pixels.height / scale};
    float total = 0;
    for (RectTransform* c : children) total += c->RectIn(parentUnits, 1.f).height;
    // The early return for no children matters here: size() - 1 is unsigned and would wrap.
    total += spacing_ * static_cast<float>(children.size() - 1);
    // With inner height 300, three children 50 high and spacing 10, total is 170. An AlignY() of
    // 0.5 and no padding then put them at 65, 125 and 185.
    float y = padding_.z + (innerH - total) * AlignY();
    for (RectTransform* c : children) {
        const Rect r = c->RectIn(parentUnits, 1.f);
        const float w = childControlWidth_ ? innerW : r.width;
        Place(*c, padding_.x + (innerW - w) * AlignX(), y, Vector2(w, r.height));
        y += r.height + spacing_;
    }
}

}  // namespace cs
