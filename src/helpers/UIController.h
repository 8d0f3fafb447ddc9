#pragma once
// A placeholder scenes may carry; it does nothing.
#include "platform/core/Component.h"

namespace cs {

class UIController : public Component {
public:
    CS_COMPONENT(UIController)

    void Start() override {}
    void Update() override {}
};

}  // namespace cs
