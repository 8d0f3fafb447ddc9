#pragma once
// What the garage decides and the level run uses: the car the level scene
// places and the player's money. They live here, below both the front end
// and the level, so the level reaches them without the menus, and the
// garage's own names (GarageParking::CarID, GarageParking::money) read these.

namespace cs {

struct GarageState {
    // Index of the car template the level scene places (chosen in the garage).
    static inline int carID = 0;

    // The stored money ("money", default 0). Writing does not save at once;
    // the store commits it with the next save or at quit.
    static int money();
    static void setMoney(int value);
    // Adds to the stored money, held at the largest value the store's int holds.
    static void addMoney(int amount);
};

}  // namespace cs
