/*
 * Turns a change of one component into a mark on its root canvas, for a new layout or just a
 * repaint, and moves the scene-wide counter on when no canvas is above it.
 */
#include "platform/ui/UiChanges.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/Graphic.h"

namespace cs {

void UiChanges::Mark(const Component& c) {
    if (!c.attached()) return;
    if (Canvas* root = Canvas::RootOf(c.transform()))
        root->MarkChanged();
    else
        c.gameObject().scene().Registry<UiChanges>().MarkAll();
}

void UiChanges::Repaint(const Graphic& g) {
    if (!g.attached()) return;
    // Not shown: enabling it later lays it out.
    if (!g.isActiveAndEnabled()) return;
    if (Canvas* root = Canvas::RootOf(g.transform()))
        root->MarkRepaint(g);
    else
        g.gameObject().scene().Registry<UiChanges>().MarkAll();
}

}  // namespace cs
