/*
 * Builds the strip once, hidden and with empty texts; Show then anchors it to an edge, fills in
 * the car and activates it, and Hide only deactivates it. The same objects serve every showing, so
 * Show on a visible strip moves and refills it in place. Show, Hide and shown look the root up
 * afresh and do nothing, or answer false, once it is gone.
 */
#include "services/ads/HouseAdBanner.h"

#include "data/Localization.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "services/ads/AdTexts.h"
#include "services/ads/AdWidgets.h"

namespace cs {

using ads::At;

HouseAdBanner::HouseAdBanner(Transform& canvas) {
    // The strip catches presses, so a tap on the advert never reaches the game below it.
    Image* strip = ads::AddImage("HouseAdBanner", canvas, ads::Fill(), "banner/banner",
                                 Color(0.10f, 0.13f, 0.22f));
    root_ = &strip->gameObject();
    Transform& t = strip->transform();

    Image* badge = ads::AddImage("BannerBadge", t, At({0, 0.5f}, {0, 0.5f}, {18, 2}, {90, 90}),
                                 "ui/button_orange", Color(1.0f, 0.60f, 0.12f, 1));
    ads::AddImage("BannerIcon", badge->transform(),
                  At({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 5}, {64, 64}), "ui/car_icon")
        ->setPreserveAspect(true);

    const Color white(1, 1, 1, 1), pale(0.80f, 0.87f, 0.97f, 1);
    // On the 720-wide standard strip the texts span 126 to 470 (720 - 376 = 344 wide): 18 clear of
    // the badge, which ends at 108, and 18 short of the button, which starts at 720 - 22 - 210 =
    // 488.
    title_ =
        ads::AddText("BannerTitle", t, {{0, 0.5f}, {1, 0.5f}, {0, 0}, {126, 0}, {-126 - 250, 46}},
                     "", 34, white, TextAnchor::MiddleLeft, true);
    price_ =
        ads::AddText("BannerPrice", t, {{0, 0.5f}, {1, 0.5f}, {0, 1}, {126, -2}, {-126 - 250, 34}},
                     "", 24, pale, TextAnchor::MiddleLeft, false);

    Image* play = ads::AddSliced("BannerPlay", t, At({1, 0.5f}, {1, 0.5f}, {-22, 2}, {210, 78}),
                                 "ui/button_green", Color(0.25f, 0.72f, 0.23f, 1));
    playLabel_ = ads::AddText("BannerPlayLabel", play->transform(),
                              {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 6}, {0, 0}}, "", 34, white,
                              TextAnchor::MiddleCenter, true);

    root_->SetActive(false);
}

void HouseAdBanner::Show(AdPosition position, BannerType type, const HouseAdCar& car) {
    GameObject* root = root_.get();
    if (!root) return;
    // Anchor and pivot share this value, so the strip lies flush inside its edge; any position but
    // Top means the bottom.
    const float edge = position == AdPosition::Top ? 1.f : 0.f;
    auto* rect = root->GetComponent<RectTransform>();
    if (type == BannerType::Smart)
        ads::Apply(*rect, {{0, edge}, {1, edge}, {0.5f, edge}, {0, 0}, {0, kHeight}});
    else
        ads::Apply(*rect, At({0.5f, edge}, {0.5f, edge}, {0, 0}, {kStandardWidth, kHeight}));
    // Read at each showing: the table and the language are set after the adverts exist.
    title_->setText(
        FillMarks(ads::Translated("ad_drive", "Drive the {car}"), {{"{car}", ads::CarName(car)}}));
    price_->setText(FillMarks(ads::Translated("ad_price", "{price} coins in the garage"),
                              {{"{price}", PriceText(car.price)}}));
    playLabel_->setText(ads::Translated("ad_play", "PLAY"));
    root->SetActive(true);
}

void HouseAdBanner::Hide() {
    GameObject* root = root_.get();
    if (root && root->activeSelf()) root->SetActive(false);
}

// Reads the strip's own flag, not its parents': HouseAds activates the canvas root by this answer,
// so it must be true while that root is still inactive.
bool HouseAdBanner::shown() const {
    GameObject* root = root_.get();
    return root && root->activeSelf();
}

}  // namespace cs
