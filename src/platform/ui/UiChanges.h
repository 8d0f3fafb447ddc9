#pragma once
// One counter for everything that can change what a scene's canvases show:
// every UI setter that really changes a value, and every UI component that is
// enabled, disabled or destroyed, moves it on. The UI system lays canvases out
// again only when it moved (or the screen, a font atlas or a transform
// changed). Each scene has its own (scene.Registry<UiChanges>()).
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace cs {

class UiChanges {
public:
    void Mark() { ++count_; }
    uint64_t count() const { return count_; }

    // Marks a change in the scene of `c`; a component not yet on an object
    // marks nothing (it marks when it is enabled).
    static void Mark(const Component& c) {
        if (c.attached()) c.gameObject().scene().Registry<UiChanges>().Mark();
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
