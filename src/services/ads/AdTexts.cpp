/*
 * Looks up advert wording, with a caller-supplied text to fall back on.
 */
#include "services/ads/AdTexts.h"

#include "data/Localization.h"

namespace cs::ads {

std::string Translated(const std::string& key, const std::string& english) {
    std::string text = Localization::getText(key);
    // Getting the key itself back counts as a miss, like an empty text.
    return text == key || text.empty() ? english : text;
}

std::string CarName(const HouseAdCar& car) {
    return car.nameKey.empty() ? car.name : Translated(car.nameKey, car.name);
}

}  // namespace cs::ads
