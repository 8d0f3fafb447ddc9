/*
 * Supplies the built-in house advert cars and formats prices in groups of three digits.
 */
#include "platform/ads/HouseAdCar.h"

namespace cs {

std::vector<HouseAdCar> DefaultHouseAdCars() {
    return {
        {"Saloon", 5000, Color(0.86f, 0.18f, 0.14f)},
        {"SUV", 12000, Color(0.16f, 0.45f, 0.86f)},
    };
}

std::string PriceText(int coins) {
    std::string digits = std::to_string(coins < 0 ? -coins : coins);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // For 12000 three digits remain at i = 2, giving "12 000".
        if (i > 0 && (digits.size() - i) % 3 == 0) out += ' ';
        out += digits[i];
    }
    return coins < 0 ? "-" + out : out;
}

}  // namespace cs
