#pragma once
// The state that one owner keeps for modules the core does not know: a scene
// keeps its render lists, canvases and overlay drawers, an engine its input.
// One object per type, made on first use and destroyed with the owner, so two
// owners (a test beside a tool, a scratch scene during loading) never share one.
#include <cstddef>
#include <memory>
#include <vector>

namespace cs {

// A scene's list of its components of one type that take part in a pass
// (enabled listeners, animators, 2D colliders, held pedals, ...):
// scene.Registry<ComponentList<AudioListener>>().items.
template <class T>
struct ComponentList {
    std::vector<T*> items;
};

class StateSlots {
public:
    template <class T>
    T& Get() {
        const size_t slot = SlotOf<T>();
        if (slot >= slots_.size()) slots_.resize(slot + 1);
        if (!slots_[slot]) slots_[slot] = std::make_unique<Holder<T>>();
        return static_cast<Holder<T>&>(*slots_[slot]).value;
    }

private:
    struct Base {
        virtual ~Base() = default;
    };
    template <class T>
    struct Holder final : Base {
        T value;
    };
    // Slot numbers are handed out once per type for the whole program; they
    // hold nothing, so sharing them is harmless.
    static size_t NextSlot();
    template <class T>
    static size_t SlotOf() {
        static const size_t slot = NextSlot();
        return slot;
    }

    std::vector<std::unique_ptr<Base>> slots_;
};

}  // namespace cs
