/*
 * Routes a component's change to its root canvas, or to the scene-wide counter without one.
 */
#include "platform/ui/UiChanges.h"

#include "platform/ui/Canvas.h"

namespace cs {

void UiChanges::Mark(const Component& c) {
    if (!c.attached()) return;
    if (Canvas* root = Canvas::RootOf(c.transform()))
        root->MarkChanged();
    else
        c.gameObject().scene().Registry<UiChanges>().MarkAll();
}

}  // namespace cs
