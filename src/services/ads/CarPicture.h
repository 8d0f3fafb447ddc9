#pragma once
// The picture of a garage car on the interstitial card: a side view of the
// car in its paint, parked between bay lines in a lit showroom, painted in
// code once per car (no file is read).
#include "platform/core/Math.h"
#include "platform/render/Texture.h"

namespace cs {

class CarPicture {
public:
    static constexpr int kWidth = 640;
    static constexpr int kHeight = 260;
    static TextureRef Paint(Color paint);
};

}  // namespace cs
