#pragma once
// What can change what a scene's canvases show. A change inside a canvas
// (a UI setter that really changes a value, a UI component enabled or
// disabled) marks only its root canvas, and the UI system lays that canvas
// out again alone; a change of the set of canvases (a canvas that comes, goes
// or changes its sorting order, an object destroyed, a UI component not under
// any canvas yet) moves the scene's counter on, and every canvas is laid out
// again. Transform changes are seen by the UI system itself, per element.
// Each scene has its own counter (scene.Registry<UiChanges>()).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace cs {

class Graphic;

class UiChanges {
public:
    void MarkAll() { ++count_; }
    uint64_t count() const { return count_; }

    // Marks the root canvas above `c` (or every canvas of its scene when it
    // is under none); a component not yet on an object marks nothing (it
    // marks when it is enabled).
    static void Mark(const Component& c);
    // `g` draws something else in the same rectangle: its root canvas fills
    // just it again where it can (see Canvas::MarkRepaint).
    static void Repaint(const Graphic& g);
    template <class T>
    static void SetLook(const Graphic& g, T& field, const T& value) {
        if (field == value) return;
        field = value;
        Repaint(g);
    }
    // Marks every canvas in the scene of `c`.
    static void MarkAll(const Component& c) {
        if (c.attached()) c.gameObject().scene().Registry<UiChanges>().MarkAll();
    }
    // Sets `field` of `c` and marks a change only when the value differs.
    template <class T>
    static void Set(const Component& c, T& field, const T& value) {
        if (field == value) return;
        field = value;
        Mark(c);
    }

private:
    uint64_t count_ = 1;
};

}  // namespace cs
