#pragma once
// Shows the player's money in the text label on its own object (the main
// menu's money counter). Read each time its panel is shown again, so a
// purchase in the garage shows when the player goes back to the menu.
#include <string>

#include "frontend/GarageParking.h"
#include "platform/core/Component.h"
#include "platform/ui/Text.h"

namespace cs {

class MoneyLabel : public Component {
public:
    CS_COMPONENT(MoneyLabel)

    void OnEnable() override {
        if (auto* text = GetComponent<Text>())
            text->setText(std::to_string(GarageParking::money()));
    }
};

}  // namespace cs
