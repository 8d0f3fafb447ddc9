/*
 * Reads and writes the money straight through the stored settings; addMoney is a read, a
 * saturating add and a write.
 */
#include "progress/GarageState.h"

#include "platform/core/Math.h"
#include "platform/io/Store.h"

namespace cs {

int GarageState::money() {
    return Prefs::GetInt("money", 0);
}

void GarageState::setMoney(int value) {
    Prefs::SetInt("money", value);
}

void GarageState::addMoney(int amount) {
    setMoney(math::SaturatingAdd(money(), amount));
}

}  // namespace cs
