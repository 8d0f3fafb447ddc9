/*
 * Wires the star buttons to Rate and draws the row from the stored rating. A click stores the new
 * rating first and Refresh then reads it back, so the stars show what the profile holds.
 */
#include "frontend/RateButton.h"

#include "data/Localization.h"
#include "frontend/OpenURL.h"
#include "platform/io/Resources.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screen2d/MApplication.h"

namespace cs {
namespace {

// "Your Rating:" in the player's language.
std::string RatedCaption() {
    // A result equal to the key is taken as a missing translation, and the English caption is
    // used.
    std::string text = Localization::getText("your_rating");
    return text == "your_rating" ? "Your Rating:" : text;
}

}  // namespace

void RateButton::Start() {
    Refresh();
    // k is the rating, counted from 1, so its star sits at index k - 1. A list shorter than kStars
    // ends the loop early.
    for (int k = 1; k <= kStars && k <= static_cast<int>(stars.size()); ++k) {
        GameObject* star = stars[k - 1].get();
        if (Button* b = star ? star->GetComponent<Button>() : nullptr)
            b->onClick().Subscribe([this, k] { Rate(k); });
    }
}

// A rating of 0 (not rated yet) leaves the stars as the scene set them up.
void RateButton::Refresh() {
    int r = MApplication::instance().profile.rating();
    if (r > 0) {
        for (size_t i = 0; i < stars.size(); ++i) {
            Image* image = stars[i] ? stars[i]->GetComponent<Image>() : nullptr;
            // With r = 3, indices 0 to 2 get `fill` and the later ones `empty`.
            if (image) image->setSprite(static_cast<int>(i) < r ? fill : empty);
        }
    }
    if (r == kStars && rateLabel) rateLabel->setText(RatedCaption());
}

void RateButton::Rate(int starCount) {
    MApplication::instance().profile.setRating(starCount);
    Refresh();
    if (starCount != kStars) return;
    if (std::optional<std::string> url = Resources::LoadText("AppURL")) OpenURL::Open(*url);
}

}  // namespace cs
