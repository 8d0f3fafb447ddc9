#pragma once
// The game's own advertising package: nothing is downloaded, the adverts
// are the game's pictures and texts. A banner strip promotes the next car
// of the garage; an interstitial card promotes one garage car full screen,
// with a close button after closeDelay seconds of real time. The cars are
// those for sale in the game's car data (data/CarsInfo.h). Like a real
// mediation package it caps the cards (interstitialCap): the advert control
// may ask on every pause, and a card it holds back is reported as not shown.
//
// While the card is up it owns the input and the clock: presses land on its
// full-screen layer (the UI below gets none, held presses are cancelled as
// it opens), the driving axes read 0, the game's time scale is held at 0
// (restored on close unless the game changed it meanwhile), and Escape
// (Android's back key) closes it once the close button shows.
//
// Set-up in the app: add it to the engine after the input backends and
// before the UI system (its input step runs between them), then
// AdsPackage::Use(&houseAds). Its UI lives on one canvas kept across scene
// loads, built on first use, active only while an advert shows.
#include <memory>
#include <vector>

#include "platform/ads/AdsPackage.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/render/Texture.h"
#include "platform/ui/UiSystem.h"
#include "services/ads/AdFrequencyCap.h"
#include "services/ads/HouseAdCar.h"

namespace cs {

class Canvas;
class GameObject;
class HouseAdBanner;
class HouseAdCard;

class HouseAds final : public AdsPackage, public EngineSubsystem {
public:
    // Promotes the cars for sale of the game's car data, read on first use.
    HouseAds();
    // Promotes these cars instead; an empty list falls back to the car data.
    explicit HouseAds(std::vector<HouseAdCar> cars);
    ~HouseAds() override;
    HouseAds(const HouseAds&) = delete;
    HouseAds& operator=(const HouseAds&) = delete;

    // Builds the advert views, hidden (needs a running engine).
    void Initialize() override;
    void ShowBanner(AdPosition position, BannerType type) override;
    void HideBanner() override;
    // Opens the card for the next car; false, showing nothing, while one is
    // up or while the frequency cap holds cards back.
    bool ShowInterstitial() override;
    bool IsBannerOnScreen() const override;

    bool IsInterstitialOnScreen() const;
    bool IsCloseButtonShown() const;
    void CloseInterstitial();

    SubsystemPhase phase() const override { return SubsystemPhase::Overlay; }
    // Holds the input while the card is up and shows its close button in time.
    void PollInput() override;

    float closeDelay = 2.f;  // seconds of real (unscaled) time
    AdFrequencyCap interstitialCap;
    // Above the canvases and the overlay pass.
    static constexpr int kSortingOrder = UiSystem::kOverlayOrder + 1;

private:
    bool EnsureCars();
    bool EnsureViews();
    void UpdateRootActive();
    void FitToScreen();
    const SpriteRef& PictureOf(size_t car);

    std::vector<HouseAdCar> cars_;
    bool carsReady_ = false;           // cars_ is final: given, or read from the car data
    std::vector<SpriteRef> pictures_;  // painted once per car
    size_t nextBannerCar_ = 0;
    size_t bannerCar_ = 0;
    size_t nextCardCar_ = 0;

    Ref<GameObject> root_;
    Ref<Canvas> canvas_;
    std::unique_ptr<HouseAdBanner> banner_;
    std::unique_ptr<HouseAdCard> card_;
    Vector2 fittedScreen_{-1, -1};

    double openedAt_ = 0;          // unscaled time the card opened
    bool cancelPointers_ = false;  // the first input step after opening
    float savedTimeScale_ = 1;
};

}  // namespace cs
