#include "platform/ui/Graphic.h"

#include "platform/ui/UiChanges.h"

namespace cs {

void Graphic::setColor(Color c) {
    UiChanges::Set(color_, c);
}
void Graphic::setRaycastTarget(bool on) {
    UiChanges::Set(raycastTarget_, on);
}
void Graphic::setStateTint(Color c) {
    UiChanges::Set(tint_, c);
}
void Graphic::OnEnable() {
    UiChanges::Mark();
}
void Graphic::OnDisable() {
    UiChanges::Mark();
}
void Graphic::OnDestroy() {
    UiChanges::Mark();
}

}  // namespace cs
