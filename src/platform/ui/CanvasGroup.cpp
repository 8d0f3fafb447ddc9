/*
 * Holds the settings CanvasBuilder combines down the tree. Changes go through UiChanges, and
 * switching the group on or off marks it too, since a disabled group is skipped.
 */
#include "platform/ui/CanvasGroup.h"

#include <algorithm>

#include "platform/ui/UiChanges.h"

namespace cs {

void CanvasGroup::setAlpha(float a) {
    UiChanges::Set(*this, alpha_, std::clamp(a, 0.f, 1.f));
}
void CanvasGroup::setInteractable(bool on) {
    UiChanges::Set(*this, interactable_, on);
}
void CanvasGroup::setBlocksRaycasts(bool on) {
    UiChanges::Set(*this, blocksRaycasts_, on);
}
void CanvasGroup::OnEnable() {
    UiChanges::Mark(*this);
}
void CanvasGroup::OnDisable() {
    UiChanges::Mark(*this);
}

}  // namespace cs
