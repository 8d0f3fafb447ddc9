#pragma once
// A corner sensor of a parking target: set while something touches it.
#include "platform/core/Component.h"

namespace cs {

class TriggerHelper : public Component {
public:
    CS_COMPONENT(TriggerHelper)

    bool trigger = false;

    void OnTriggerEnter(Collider&) override { trigger = true; }
    void OnTriggerStay(Collider&) override { trigger = true; }
    void OnTriggerExit(Collider&) override { trigger = false; }
};

}  // namespace cs
