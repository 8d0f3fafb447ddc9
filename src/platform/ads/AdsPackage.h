#pragma once
// The advertising package the game's advert control drives: five calls, no
// results reported back. The run installs one with Use(); tests their own.

namespace cs {

enum class AdPosition { Bottom, Top };
enum class BannerType { Smart, Standard };

class AdsPackage {
public:
    virtual ~AdsPackage() = default;
    virtual void Initialize() = 0;
    virtual void ShowBanner(AdPosition position, BannerType type) = 0;
    virtual void HideBanner() = 0;
    // No close callback; the game does not wait. True when the advert opened,
    // false when the package held it back (none loaded, a frequency cap).
    virtual bool ShowInterstitial() = 0;
    virtual bool IsBannerOnScreen() const = 0;

    // The package the run installed (GameRun: the house adverts, or
    // NoAdsPackage); none installed is a wiring fault (MissingService).
    static AdsPackage& Get();
    static void Use(AdsPackage* package);  // not owned; nullptr: none
    static AdsPackage* Installed();        // nullptr when none is
};

// Shows nothing: the package of runs without adverts (tools, benchmarks).
class NoAdsPackage : public AdsPackage {
public:
    void Initialize() override {}
    void ShowBanner(AdPosition, BannerType) override {}
    void HideBanner() override {}
    bool ShowInterstitial() override { return false; }
    bool IsBannerOnScreen() const override { return false; }
};

}  // namespace cs
