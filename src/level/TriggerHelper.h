#pragma once
// A corner sensor of a parking target: set while something touches it. Its
// marker on the ground shows the player which corners are still out: red
// while bare, green once covered; on a target with a lines rule the target
// drives the marker instead (green while the car's corner that belongs at
// it is inside the lines), since a covered sensor alone does not mean that.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Renderer.h"

namespace cs {

class TriggerHelper : public Component {
public:
    CS_COMPONENT(TriggerHelper)

    bool trigger = false;
    Ref<Renderer> marker;  // may be absent
    Color bareColor{0.95f, 0.18f, 0.14f, 1.f};
    Color coveredColor{0.2f, 0.9f, 0.3f, 1.f};

    void Start() override { ShowState(); }
    void OnEnable() override { ShowState(); }
    void OnTriggerEnter(Collider&) override { Set(true); }
    void OnTriggerStay(Collider&) override { Set(true); }
    void OnTriggerExit(Collider&) override { Set(false); }

    // From the target: the car's corner on this side is inside the lines.
    void ShowCorner(bool inside) {
        driven_ = true;
        if (inside == cornerInside_) return;
        cornerInside_ = inside;
        ShowState();
    }
    bool shownGreen() const { return driven_ ? cornerInside_ : trigger; }

private:
    void Set(bool covered) {
        if (covered == trigger) return;
        trigger = covered;
        if (!driven_) ShowState();
    }
    // Only on a change: the marker keeps its own material copy.
    void ShowState() {
        if (Renderer* r = marker.get())
            r->material()->color = shownGreen() ? coveredColor : bareColor;
    }
    bool driven_ = false;
    bool cornerInside_ = false;
};

}  // namespace cs
