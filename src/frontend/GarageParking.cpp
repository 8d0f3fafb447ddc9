#include "frontend/GarageParking.h"

#include "platform/io/Store.h"

namespace cs {

int GarageParking::money() {
    return Prefs::GetInt("money", 0);
}

void GarageParking::setMoney(int value) {
    Prefs::SetInt("money", value);
}

}  // namespace cs
