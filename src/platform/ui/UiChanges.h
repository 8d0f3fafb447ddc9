#pragma once
// One counter for everything that can change what a canvas shows: every UI
// setter that really changes a value, and every UI component that is enabled,
// disabled or destroyed, moves it on. The UI system lays canvases out again
// only when it moved (or the screen, a font atlas or a transform changed).
#include <cstdint>

namespace cs {

class UiChanges {
public:
    static void Mark() { ++count_; }
    static uint64_t Count() { return count_; }

    // Sets `field` and marks a change only when the value differs.
    template <class T>
    static void Set(T& field, const T& value) {
        if (field == value) return;
        field = value;
        Mark();
    }

private:
    static inline uint64_t count_ = 1;
};

}  // namespace cs
