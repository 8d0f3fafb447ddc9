#pragma once
// Puts its screen rectangle back on its anchor when the screen starts.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"

namespace cs {

class ResetPositionParking : public Component {
public:
    CS_COMPONENT(ResetPositionParking)

    void Start() override {
        rect = GetComponent<RectTransform>();
        if (rect) rect->setAnchoredPosition(Vector2(0, 0));
    }

private:
    Ref<RectTransform> rect;
};

}  // namespace cs
