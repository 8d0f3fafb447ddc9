/*
 * Picks the cars the adverts may promote, leaving out those priced at zero or less, and formats
 * their prices.
 */
#include "services/ads/HouseAdCar.h"

namespace cs {

std::vector<HouseAdCar> HouseAdCarsFrom(const std::vector<CarInfo>& cars) {
    std::vector<HouseAdCar> forSale;
    for (const CarInfo& car : cars)
        if (car.price > 0)
            forSale.push_back(
                {car.name, car.price, car.paint, CarBodyOf(car.templatePath), car.nameKey});
    return forSale;
}

std::string PriceText(int coins) {
    std::string digits = std::to_string(coins < 0 ? -coins : coins);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A space goes in where the digits left are a multiple of three: 25000 has three left at i
        // = 2.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return coins < 0 ? "-" + out : out;
}

}  // namespace cs
