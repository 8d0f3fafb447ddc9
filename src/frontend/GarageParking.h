#pragma once
// The garage controller of the main menu. What the level scene needs of it
// lives here already: the player's money and the car the level places.
#include "platform/core/Component.h"

namespace cs {

class GarageParking : public Component {
public:
    CS_COMPONENT(GarageParking)

    // Index of the car template the level scene places (chosen in the garage).
    static inline int CarID = 0;

    // The stored money ("money", default 0). Writing does not save at once;
    // the store commits it with the next save or at quit.
    static int money();
    static void setMoney(int value);
    // Adds to the stored money, held at the largest value the store's int holds.
    static void addMoney(int amount);
};

// The car shown first when the garage opens.
struct CarSelector {
    static inline int carID = 0;
};

// The control style: true for tilt steering, false for on-screen pedals.
struct GlobalData {
    static inline bool useAcceleration = false;
};

}  // namespace cs
