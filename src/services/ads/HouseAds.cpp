#include "services/ads/HouseAds.h"

#include <algorithm>
#include <array>

#include "data/CarsInfo.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "services/ads/CarPicture.h"
#include "services/ads/HouseAdBanner.h"
#include "services/ads/HouseAdCard.h"

namespace cs {

namespace {
// The canvas keeps the screen's smaller side at this many units on any screen.
constexpr float kShortSide = 720;
}  // namespace

HouseAds::HouseAds() = default;

HouseAds::HouseAds(std::vector<HouseAdCar> cars) : cars_(std::move(cars)) {
    carsReady_ = !cars_.empty();
    if (!carsReady_) Log::Error("ADS: no cars to promote given; the garage's own list is used");
    pictures_.resize(cars_.size());
}

HouseAds::~HouseAds() {
    if (AdsPackage::Installed() == this) AdsPackage::Use(nullptr);
    CloseInterstitial();
    if (GameObject* root = root_.get(); root && Engine::current()) {
        // Inactive at once, so no click reaches the listeners that point here.
        root->SetActive(false);
        Destroy(root);
    }
}

void HouseAds::Initialize() {
    // The views are cheap and made now; each car's picture (some 30 ms of
    // painting) waits for its first card, so the game starts without it.
    if (EnsureCars() && EnsureViews())
        Log::Info("ADS: house adverts ready, " + std::to_string(cars_.size()) + " cars to promote");
}

bool HouseAds::EnsureCars() {
    if (!carsReady_) {
        carsReady_ = true;
        cars_ = HouseAdCarsFrom(CarsInfo().cars());
        pictures_.assign(cars_.size(), nullptr);
        // A broken car file has been logged; without cars there is nothing to show.
        if (cars_.empty()) Log::Error("ADS: no car for sale in the car data; no house adverts");
    }
    return !cars_.empty();
}

const SpriteRef& HouseAds::PictureOf(size_t car) {
    if (!pictures_[car])
        pictures_[car] = Sprite::FromTexture(CarPicture::Paint(cars_[car].paint, cars_[car].body));
    return pictures_[car];
}

bool HouseAds::EnsureViews() {
    if (root_) return true;
    if (!Engine::current()) return false;
    GameObject* root = CreateGameObject("HouseAds");
    root->AddComponent<RectTransform>();
    Canvas* canvas = root->AddComponent<Canvas>();
    canvas->setSortingOrder(kSortingOrder);
    canvas->setReferenceResolution(Vector2(kShortSide, kShortSide));
    root->DontDestroyOnLoad();
    root_ = root;
    canvas_ = canvas;
    banner_ = std::make_unique<HouseAdBanner>(root->transform());
    card_ = std::make_unique<HouseAdCard>(root->transform(), [this] { CloseInterstitial(); });
    fittedScreen_ = Vector2(-1, -1);
    // Inactive while nothing shows, so the game's searches never meet it.
    root->SetActive(false);
    return true;
}

void HouseAds::UpdateRootActive() {
    if (GameObject* root = root_.get()) root->SetActive(banner_->shown() || card_->shown());
}

void HouseAds::FitToScreen() {
    const Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    if (screen == fittedScreen_ || !canvas_) return;
    fittedScreen_ = screen;
    // Match the smaller side: 0 keeps the width, 1 the height.
    const bool landscape = screen.x >= screen.y;
    canvas_->setMatchWidthOrHeight(landscape ? 1.f : 0.f);
    const float shorter = std::max(1.f, std::min(screen.x, screen.y));
    card_->Layout(screen.x * kShortSide / shorter);
}

void HouseAds::ShowBanner(AdPosition position, BannerType type) {
    if (!EnsureCars() || !EnsureViews()) return;
    if (!banner_->shown()) bannerCar_ = nextBannerCar_++ % cars_.size();
    FitToScreen();
    banner_->Show(position, type, cars_[bannerCar_]);
    UpdateRootActive();
}

void HouseAds::HideBanner() {
    // Called every frame of play by the advert control: cheap when hidden.
    if (!banner_ || !banner_->shown()) return;
    banner_->Hide();
    UpdateRootActive();
}

bool HouseAds::IsBannerOnScreen() const {
    return banner_ && banner_->shown();
}

bool HouseAds::ShowInterstitial() {
    if (!EnsureCars() || !EnsureViews() || card_->shown()) return false;
    const Engine* engine = Engine::current();
    const double now = engine ? engine->time().unscaledTime : 0.0;
    if (!interstitialCap.Allows(now)) return false;
    interstitialCap.Shown(now);
    const size_t car = nextCardCar_++ % cars_.size();
    FitToScreen();
    card_->Open(cars_[car], PictureOf(car));
    openedAt_ = now;
    cancelPointers_ = true;
    savedTimeScale_ = Time::timeScale();
    Time::setTimeScale(0);
    if (closeDelay <= 0) card_->ShowCloseButton();
    UpdateRootActive();
    return true;
}

bool HouseAds::IsInterstitialOnScreen() const {
    return card_ && card_->shown();
}

bool HouseAds::IsCloseButtonShown() const {
    return card_ && card_->closeButtonShown();
}

void HouseAds::CloseInterstitial() {
    if (!IsInterstitialOnScreen()) return;
    card_->Close();
    Input::ClearVirtualAxis("Horizontal");
    Input::ClearVirtualAxis("Vertical");
    // The game may have set its own time scale meanwhile (a scene that
    // started behind the card); that one stands.
    if (Time::timeScale() == 0) Time::setTimeScale(savedTimeScale_);
    UpdateRootActive();
}

void HouseAds::PollInput() {
    if (!IsInterstitialOnScreen()) return;
    FitToScreen();
    if (cancelPointers_) {
        // Presses held when the card opened end as cancelled: no button
        // under the card clicks when the finger lifts.
        cancelPointers_ = false;
        std::array<Touch, 16> held;
        size_t n = 0;
        for (const Touch& t : Input::touches())
            if (n < held.size() && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
                held[n++] = t;
        for (size_t i = 0; i < n; ++i)
            Input::SetTouch(held[i].fingerId, TouchPhase::Canceled, held[i].position);
        if (Input::GetMouseButton(0)) Input::SetMouseButton(0, false);
    }
    // On-screen pedals, tilt and arrow keys all read through these axes.
    Input::SetVirtualAxis("Horizontal", 0);
    Input::SetVirtualAxis("Vertical", 0);
    if (!card_->closeButtonShown()) {
        if (const Engine* engine = Engine::current();
            engine && engine->time().unscaledTime - openedAt_ >= closeDelay)
            card_->ShowCloseButton();
    } else if (Input::GetKeyDown(KeyCode::Escape)) {
        CloseInterstitial();
    }
    // The card has the keys too: the Escape that closes it must not also
    // resume or leave the game behind it.
    Input::ConsumeKeys();
}

}  // namespace cs
