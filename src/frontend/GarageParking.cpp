#include "frontend/GarageParking.h"

#include "platform/core/Math.h"
#include "platform/io/Store.h"

namespace cs {

int GarageParking::money() {
    return Prefs::GetInt("money", 0);
}

void GarageParking::setMoney(int value) {
    Prefs::SetInt("money", value);
}

void GarageParking::addMoney(int amount) {
    setMoney(math::SaturatingAdd(money(), amount));
}

}  // namespace cs
