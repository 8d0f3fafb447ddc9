/*
 * Looks up advert words and fills their placeholders.
 */
#include "services/ads/AdTexts.h"

#include "data/Localization.h"

namespace cs::ads {

std::string Translated(const std::string& key, const std::string& english) {
    std::string text = Localization::getText(key);
    return text == key || text.empty() ? english : text;
}

std::string CarName(const HouseAdCar& car) {
    return car.nameKey.empty() ? car.name : Translated(car.nameKey, car.name);
}

std::string Filled(std::string text, std::string_view field, const std::string& value) {
    // The search goes on behind the inserted value, so a value that itself contains the field is
    // not replaced again without end.
    for (size_t at = text.find(field); at != std::string::npos;
         at = text.find(field, at + value.size()))
        text.replace(at, field.size(), value);
    return text;
}

}  // namespace cs::ads
