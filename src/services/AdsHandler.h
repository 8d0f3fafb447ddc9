#pragma once
// Decides when adverts show: switched on by the first frame with a network
// connection; interstitials when asked, after the "Settings" and "Levels"
// scenes load, on an optional timer and once per pause; the banner only
// while adverts are on and the game is paused. One handler serves the whole
// run.
//
// An interstitial asked for is shown at the end of the frame, once the
// frame's screens are in place, and only on a free screen: while a question
// is open (ModalPanel) it waits, and shows when the question closes; a scene
// change drops it, its moment gone.
#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Object.h"
#include "platform/core/SceneManager.h"

namespace cs {

class AdsHandler : public Component {
public:
    CS_COMPONENT(AdsHandler)

    static inline Ref<AdsHandler> Instance;

    bool exitAds = false;
    bool useAdMob = true;
    bool showInterstitialOnLwasL = true;
    bool showInterstitialOnTimer = false;
    float interstitialTime = 0;  // seconds between timer interstitials

    bool AdsEnabled() const { return adsEnabled; }
    void EnableAds();
    void DisableAds();
    void EnableAdMob();
    void DisableAdMob();
    // Asks for an interstitial: shown at the end of this frame, or later
    // when a question holds it back.
    void ShowInterstitial();
    bool InterstitialWaiting() const { return interstitialWaiting_; }

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // The editor rule, for a build that runs inside an editor.
    static inline bool runningInEditor = false;

private:
    void RequestBanner();
    void OnSceneLoaded(const SceneInfo& scene);

    bool adsEnabled = false;
    bool adsLoaded = false;
    bool interstitialShownInPause = false;
    float timer = 0;
    bool removed_ = false;
    bool interstitialWaiting_ = false;
    Event<const SceneInfo&>::Id sceneLoadedId_ = 0;
};

}  // namespace cs
