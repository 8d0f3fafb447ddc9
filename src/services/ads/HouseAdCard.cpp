/*
 * Builds the full-screen layer and its card once, hidden, and reuses them for each advert. Open
 * fills in the car, hides the close button and activates the layer last; ShowCloseButton comes
 * later, from the owner. Both buttons only run onClose, which has to lead back to Close for the
 * card to go away.
 */
#include "services/ads/HouseAdCard.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ads/AdTexts.h"
#include "services/ads/AdWidgets.h"

namespace cs {

using ads::At;

namespace {
const Color kInk(0.12f, 0.15f, 0.23f, 1);
const Vector2 kTop(0.5f, 1);
const Color kGreen(0.25f, 0.72f, 0.23f, 1);
}  // namespace

HouseAdCard::HouseAdCard(Transform& canvas, std::function<void()> onClose) {
    // The dimmed layer is a raycast target over the whole screen: presses
    // and clicks meant for the game's UI land here and do nothing.
    Image* layer = ads::AddImage("HouseAdInterstitial", canvas, ads::Fill(), "",
                                 Color(0.02f, 0.03f, 0.07f, 0.82f));
    root_ = &layer->gameObject();

    Image* card = ads::AddSliced("HouseAdCard", layer->transform(),
                                 At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {kMaxWidth, kHeight}),
                                 "ui/panel_light", Color(0.94f, 0.95f, 0.97f, 1));
    card_ = card->GetComponent<RectTransform>();
    Transform& t = card->transform();

    // The rows hang from the card's top edge, each clear of the one above: tag 20 to 50, picture
    // 54 to 342, name 350 to 412, price 414 to 468. The play button, 104 high and 30 above the
    // bottom, begins at 486 of the 620, so a taller row means moving those below it.
    tag_ = ads::AddText("HouseAdTag", t, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -20}, {-64, 30}}, "", 22,
                        Color(0.45f, 0.50f, 0.60f, 1), TextAnchor::MiddleLeft, true);
    picture_ =
        ads::AddImage("HouseAdPicture", t, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -54}, {-48, 288}}, "");
    // On the widest card the box is 712 by 288, close to the shape of the 640 by 260 picture; on a
    // narrower card the picture shrinks instead of being squashed.
    picture_->setPreserveAspect(true);
    name_ = ads::AddText("HouseAdName", t, {{0, 1}, {1, 1}, {0.5f, 1}, {0, -350}, {-48, 62}}, "",
                         50, kInk, TextAnchor::MiddleCenter, true);

    RectTransform* row = ads::AddRect("HouseAdPriceRow", t, At(kTop, kTop, {0, -414}, {236, 54}));
    ads::AddImage("HouseAdCoin", row->transform(), At({0, 0.5f}, {0, 0.5f}, {0, 0}, {52, 52}),
                  "ui/coin", Color(0.96f, 0.70f, 0.12f, 1));
    price_ = ads::AddText("HouseAdPrice", row->transform(),
                          {{0, 0}, {1, 1}, {0, 0.5f}, {62, 0}, {-62, 0}}, "", 44,
                          Color(0.78f, 0.45f, 0.04f, 1), TextAnchor::MiddleLeft, true);

    Image* play = ads::AddSliced("HouseAdPlay", t, At({0.5f, 0}, {0.5f, 0}, {0, 30}, {420, 104}),
                                 "ui/button_green", kGreen);
    playLabel_ = ads::AddText("HouseAdPlayLabel", play->transform(),
                              {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 7}, {0, 0}}, "", 44,
                              Color(1, 1, 1, 1), TextAnchor::MiddleCenter, true);
    // onClose is needed again for the close button, so it is not moved here; the std::move below
    // must stay its last use.
    play->gameObject().AddComponent<Button>()->onClick().Subscribe(onClose);

    // The centre lies 18 units in from the corner and the button is 72 wide, so it sticks out 18
    // past the card's top and right edges.
    Image* close = ads::AddImage("HouseAdClose", t, At({1, 1}, {0.5f, 0.5f}, {-18, -18}, {72, 72}),
                                 "ui/panel_dark", Color(0.10f, 0.12f, 0.20f, 1));
    ads::AddImage("HouseAdCloseIcon", close->transform(), ads::Fill(12), "ui/close")
        ->setRaycastTarget(false);
    close->gameObject().AddComponent<Button>()->onClick().Subscribe(std::move(onClose));
    close_ = &close->gameObject();

    root_->SetActive(false);
}

void HouseAdCard::Open(const HouseAdCar& car, const SpriteRef& picture) {
    GameObject* root = root_.get();
    if (!root) return;
    picture_->setSprite(picture);
    // Read at each opening: the table and the language are set after the adverts exist.
    tag_->setText(ads::Translated("ad_tag", "AD \xC2\xB7 CURBSIDE GARAGE"));
    name_->setText(ads::CarName(car));
    price_->setText(PriceText(car.price));
    playLabel_->setText(ads::Translated("ad_play_now", "PLAY NOW"));
    // An earlier advert may have left the button active, so it is hidden before the layer appears.
    close_->SetActive(false);
    root->SetActive(true);
}

void HouseAdCard::Close() {
    GameObject* root = root_.get();
    if (root && root->activeSelf()) root->SetActive(false);
}

bool HouseAdCard::shown() const {
    GameObject* root = root_.get();
    return root && root->activeSelf();
}

void HouseAdCard::ShowCloseButton() {
    if (GameObject* close = close_.get()) close->SetActive(true);
}

// Close leaves the button's own flag set, so the layer has to be showing as well.
bool HouseAdCard::closeButtonShown() const {
    GameObject* close = close_.get();
    return shown() && close && close->activeSelf();
}

void HouseAdCard::Layout(float canvasWidth) {
    // A canvas 720 wide gives a card of 672, with 24 units free on each side, enough for the close
    // button's overhang.
    if (RectTransform* card = card_.get())
        card->setSizeDelta(Vector2(std::min(canvasWidth - 48, kMaxWidth), kHeight));
}

}  // namespace cs
