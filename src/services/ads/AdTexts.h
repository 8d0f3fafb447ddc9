#pragma once
// The house adverts' words, from the translation table like every text the
// player reads. A key the table does not answer (no table loaded, or no
// text in this language) gives the English default, never the bare key.
#include <string>

#include "services/ads/HouseAdCar.h"

namespace cs::ads {

std::string Translated(const std::string& key, const std::string& english);
// The car's name as the garage shows it (its nameKey's text), else its name.
std::string CarName(const HouseAdCar& car);

}  // namespace cs::ads
