#include "services/AdsHandler.h"

#include "platform/ads/AdsPackage.h"
#include "platform/core/Engine.h"
#include "platform/core/FirstCopy.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/io/Application.h"
#include "services/GamePause.h"
#include "services/ModalPanel.h"

namespace cs {

void AdsHandler::Awake() {
    if (!KeepFirstCopy(Instance, *this, KeptCopy::SurvivesLoads)) {
        // The first handler stays in charge; this one goes at the end of the frame.
        removed_ = true;
        Destroy(static_cast<Component*>(this));
        return;
    }
    if (auto* loaded = SceneManager::sceneLoaded())
        sceneLoadedId_ = loaded->Subscribe([this](const SceneInfo& s) { OnSceneLoaded(s); });
    if (runningInEditor) {
        AdsPackage::Get().HideBanner();
        adsEnabled = false;
        setEnabled(false);
    }
}

void AdsHandler::OnDestroy() {
    if (removed_) return;
    if (auto* loaded = SceneManager::sceneLoaded(); loaded && sceneLoadedId_)
        loaded->Unsubscribe(sceneLoadedId_);
    ReleaseFirstCopy(Instance, *this);
}

void AdsHandler::Start() {
    if (!removed_) AdsPackage::Get().Initialize();
}

void AdsHandler::Update() {
    if (removed_) return;
    if (Application::internetReachability() != NetworkReachability::NotReachable && !adsLoaded) {
        adsLoaded = true;
        adsEnabled = true;
        if (useAdMob) RequestBanner();
    }
    if (!adsEnabled) return;
    if (showInterstitialOnTimer) {
        if (timer > interstitialTime) {
            timer = 0;
            ShowInterstitial();
        } else {
            timer += Time::deltaTime();
        }
    }
    const bool paused = GamePause::paused;
    if (paused && !interstitialShownInPause) {
        interstitialShownInPause = true;
        ShowInterstitial();
        RequestBanner();
    }
    if (paused) return;
    interstitialShownInPause = false;
    AdsPackage::Get().HideBanner();
}

void AdsHandler::LateUpdate() {
    if (removed_ || !interstitialWaiting_ || ModalPanel::AnyOpen()) return;
    interstitialWaiting_ = false;
    if (adsEnabled) AdsPackage::Get().ShowInterstitial();
}

void AdsHandler::OnSceneLoaded(const SceneInfo& scene) {
    // An advert held back by the last scene's question belongs to that scene.
    interstitialWaiting_ = false;
    if (showInterstitialOnLwasL && (scene.name == "Settings" || scene.name == "Levels"))
        ShowInterstitial();
    if (scene.name == "Level1")
        AdsPackage::Get().HideBanner();
    else if (!AdsPackage::Get().IsBannerOnScreen())
        RequestBanner();
}

void AdsHandler::EnableAds() {
    adsEnabled = true;
    if (useAdMob) RequestBanner();
}

void AdsHandler::DisableAds() {
    AdsPackage::Get().HideBanner();
    adsEnabled = false;
}

void AdsHandler::EnableAdMob() {
    if (useAdMob) RequestBanner();
}

void AdsHandler::DisableAdMob() {
    AdsPackage::Get().HideBanner();
}

// Never at once: a caller may open a question right after asking (the main
// menu's back key asks, then opens the exit question), and the card must not
// cover it.
void AdsHandler::ShowInterstitial() {
    if (adsEnabled) interstitialWaiting_ = true;
}

// While adverts are off (no network yet) no banner is asked for: nobody
// could serve it, and nothing would hide it over the menu's buttons.
void AdsHandler::RequestBanner() {
    if (adsEnabled) AdsPackage::Get().ShowBanner(AdPosition::Bottom, BannerType::Smart);
}

}  // namespace cs
