#pragma once
// The house interstitial: a dimmed full-screen layer that swallows every
// press, with a card promoting one garage car (its picture, name and price,
// and a "Play now" call to action) and a close button that the package
// shows after a delay. Play and close both end the advert.
#include <functional>

#include "platform/core/Object.h"
#include "platform/render/Texture.h"
#include "services/ads/HouseAdCar.h"

namespace cs {

class GameObject;
class Image;
class RectTransform;
class Text;
class Transform;

class HouseAdCard {
public:
    static constexpr float kMaxWidth = 760;  // canvas units
    static constexpr float kHeight = 620;

    // Builds the layer, hidden, under the adverts' canvas; `onClose` runs on Play or close.
    HouseAdCard(Transform& canvas, std::function<void()> onClose);

    void Open(const HouseAdCar& car, const SpriteRef& picture);
    void Close();
    bool shown() const;
    void ShowCloseButton();
    bool closeButtonShown() const;
    // Fits the card to the canvas width (canvas units).
    void Layout(float canvasWidth);
    bool alive() const { return static_cast<bool>(root_); }

private:
    Ref<GameObject> root_;
    Ref<RectTransform> card_;
    Ref<Image> picture_;
    Ref<Text> name_;
    Ref<Text> price_;
    Ref<Text> tag_;
    Ref<Text> playLabel_;
    Ref<GameObject> close_;
};

}  // namespace cs
