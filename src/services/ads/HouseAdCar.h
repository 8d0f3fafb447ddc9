#pragma once
// A garage car that the house adverts promote: its name, its price in coins
// and its paint and body, for the picture drawn of it.
#include <string>
#include <vector>

#include "data/CarsInfo.h"
#include "platform/core/Math.h"
#include "services/ads/CarPicture.h"

namespace cs {

struct HouseAdCar {
    std::string name;
    int price = 0;  // coins
    Color paint{0.85f, 0.2f, 0.15f, 1};
    CarBody body = CarBody::Saloon;  // the shape of its picture
    std::string nameKey;             // its name's row in the translation table; "" shows `name`
};

// The cars the garage sells (those with a price), in garage order.
std::vector<HouseAdCar> HouseAdCarsFrom(const std::vector<CarInfo>& cars);

// "25 000": thousands set apart by a space, as the shop shows prices.
std::string PriceText(int coins);

}  // namespace cs
