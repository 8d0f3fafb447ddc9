#pragma once
// The picture of a garage car on the interstitial card: a side view of the
// car in its paint and its body's shape, parked between bay lines in a lit
// showroom, painted in code once per car (no file is read).
#include <string_view>

#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace cs {

enum class CarBody { Saloon, Suv };

// The body drawn for a car template ("cars/Suv"); a saloon for any other.
CarBody CarBodyOf(std::string_view templatePath);

class CarPicture {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 260;
    static TextureRef Paint(Color paint, CarBody body = CarBody::Saloon);
};

}  // namespace cs
