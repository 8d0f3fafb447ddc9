/*
 * Reports changes of a graphic's colour, tint, raycast flag and presence to UiChanges; drawColor
 * multiplies colour by tint, so either setter changes what gets drawn.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/UiChanges.h"

namespace cs {

void Graphic::setColor(Color c) {
    UiChanges::SetLook(*this, color_, c);
}
void Graphic::setRaycastTarget(bool on) {
    UiChanges::Set(*this, raycastTarget_, on);
}
void Graphic::setStateTint(Color c) {
    UiChanges::SetLook(*this, tint_, c);
}
void Graphic::OnEnable() {
    UiChanges::Mark(*this);
}
void Graphic::OnDisable() {
    UiChanges::Mark(*this);
}
void Graphic::OnDestroy() {
    UiChanges::Mark(*this);
}

}  // namespace cs
