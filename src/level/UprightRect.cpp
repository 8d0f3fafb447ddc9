/*
 * Apply records the scene's layout once, builds the upright one from it, and writes whichever
 * suits the screen's shape.
 */
#include "level/UprightRect.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/RectTransform.h"

namespace cs {
namespace {
// NaN means "not given", per axis: (NaN, 40) over (10, 20) gives (10, 40).
Vector2 Or(Vector2 given, Vector2 scene) {
    return {std::isnan(given.x) ? scene.x : given.x, std::isnan(given.y) ? scene.y : given.y};
}
}  // namespace

UprightRect::Place UprightRect::Read(const RectTransform& r) {
    return {r.anchorMin(), r.anchorMax(), r.pivot(), r.anchoredPosition(), r.sizeDelta()};
}

void UprightRect::Write(RectTransform& r, const Place& p) {
    r.setAnchorMin(p.anchorMin);
    r.setAnchorMax(p.anchorMax);
    r.setPivot(p.pivot);
    r.setAnchoredPosition(p.anchoredPosition);
    r.setSizeDelta(p.sizeDelta);
}

void UprightRect::Apply() {
    // Must run before the first Write, or the scene's own values would be lost. With no rectangle
    // found, the next call tries again.
    if (!captured_) {
        rect_ = gameObject().GetComponent<RectTransform>();
        if (!rect_) return;
        landscape_ = Read(*rect_);
        upright_ = {Or(anchorMin, landscape_.anchorMin), Or(anchorMax, landscape_.anchorMax),
                    Or(pivot, landscape_.pivot), Or(anchoredPosition, landscape_.anchoredPosition),
                    Or(sizeDelta, landscape_.sizeDelta)};
        captured_ = true;
    }
    if (!rect_) return;
    const int upright = Upright(Screen::width(), Screen::height()) ? 1 : 0;
    // Writes only when the shape flips, so other changes to the rectangle last until then.
    if (upright == applied_) return;
    applied_ = upright;
    Write(*rect_, upright ? upright_ : landscape_);
}

}  // namespace cs
