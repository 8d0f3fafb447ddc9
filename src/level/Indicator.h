#pragma once
// An image fill indicator (0 = empty, 1 = full).
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/Image.h"

namespace cs {

class Indicator : public Component {
public:
    CS_COMPONENT(Indicator)

    Ref<Image> img;

    void SetProgress(float value) {
        if (img) img->setFillAmount(value);
    }
};

}  // namespace cs
