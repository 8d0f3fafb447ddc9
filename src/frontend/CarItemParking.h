#pragma once
// A car of the garage: the record on each car standing in the garage scene.
// No behaviour; the garage reads and changes it.
#include <string>

#include "platform/core/Component.h"

namespace cs {

class CarItemParking : public Component {
public:
    CS_COMPONENT(CarItemParking)

    int cost = 0;        // price in money
    int itemID = 0;      // its stored key is "car" + itemID
    bool locked = true;  // until bought; the stored key overrides it at garage start
    std::string name;    // display name
};

}  // namespace cs
