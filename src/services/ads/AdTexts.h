#pragma once
// The house adverts' words, from the translation table like every text the
// player reads. A key the table does not answer (no table loaded, or no
// text in this language) gives the English default, never the bare key.
#include <string>
#include <string_view>

#include "services/ads/HouseAdCar.h"

namespace cs::ads {

std::string Translated(const std::string& key, const std::string& english);
// The car's name as the garage shows it (its nameKey's text), else its name.
std::string CarName(const HouseAdCar& car);
// The text with every "{field}" replaced by value ("{car}", "{price}").
std::string Filled(std::string text, std::string_view field, const std::string& value);

}  // namespace cs::ads
