#pragma once
// Decides when adverts show: switched on by the first frame with a network
// connection; interstitials when asked, after the "Settings" and "Levels"
// scenes load, on an optional timer and once per pause; the banner only
// while adverts are on and the game is paused. One handler serves the whole
// run.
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
    void ShowInterstitial();

    void Awake() override;
    void Start() override;
    void Update() override;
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
    Event<const SceneInfo&>::Id sceneLoadedId_ = 0;
};

}  // namespace cs
