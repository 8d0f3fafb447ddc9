#pragma once
// Shows the player's money in the text label on its own object, read when it
// starts (the main menu's money counter).
#include <string>

#include "frontend/GarageParking.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace cs {

class MoneyLabel : public Component {
public:
    CS_COMPONENT(MoneyLabel)

    void Start() override {
        if (auto* text = GetComponent<Text>())
            text->setText(std::to_string(GarageParking::money()));
    }
};

}  // namespace cs
