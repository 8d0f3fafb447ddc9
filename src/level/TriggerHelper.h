#pragma once
// A corner sensor of a parking target: set while something touches it. Its
// marker on the ground shows the player which corners are still out: red
// while bare, green once covered.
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

private:
    void Set(bool covered) {
        if (covered == trigger) return;
        trigger = covered;
        ShowState();
    }
    // Only on a change: the marker keeps its own material copy.
    void ShowState() {
        if (Renderer* r = marker.get()) r->material()->color = trigger ? coveredColor : bareColor;
    }
};

}  // namespace cs
