#pragma once
// The house banner: a strip along the bottom (or top) of the screen with the
// game's car icon, a line about the next car in the garage and its price,
// and a "Play" tag, on the picture "banner/banner". The strip is as high as
// a 320x50 banner scaled to the screen's smaller side; the smart type spans
// the whole width, the standard one keeps the 320x50 proportions, centred.
#include "platform/ads/AdsPackage.h"
#include "platform/core/Object.h"
#include "services/ads/HouseAdCar.h"

namespace cs {

class GameObject;
class Text;
class Transform;

class HouseAdBanner {
public:
    // Canvas units: the house adverts' canvas keeps the smaller screen side at 720.
    static constexpr float kHeight = 720 * 0.15625f;
    static constexpr float kStandardWidth = kHeight * 320 / 50;

    // Builds the strip, hidden, under the adverts' canvas.
    explicit HouseAdBanner(Transform& canvas);

    void Show(AdPosition position, BannerType type, const HouseAdCar& car);
    void Hide();
    bool shown() const;
    bool alive() const { return static_cast<bool>(root_); }
    GameObject* object() const { return root_.get(); }

private:
    Ref<GameObject> root_;
    Ref<Text> title_;
    Ref<Text> price_;
    Ref<Text> playLabel_;
};

}  // namespace cs
