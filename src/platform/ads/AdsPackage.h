#pragma once
// The advertising package the game's advert control drives: five calls, no
// results reported back. One package serves the process (made on first use
// of Get()); tests and the house adverts install their own with Use().
#include <memory>
#include <string>
#include <vector>

namespace cs {

enum class AdPosition { Bottom, Top };
enum class BannerType { Smart, Standard };

class AdsPackage {
public:
    virtual ~AdsPackage() = default;
    virtual void Initialize() = 0;
    virtual void ShowBanner(AdPosition position, BannerType type) = 0;
    virtual void HideBanner() = 0;
    virtual void ShowInterstitial() = 0;  // no close callback; the game does not wait
    virtual bool IsBannerOnScreen() const = 0;

    // The package of the process; without Use() one that shows nothing.
    static AdsPackage& Get();
    static void Use(AdsPackage* package);  // not owned; nullptr: back to the default
};

// Shows nothing: the package of runs without adverts (tools, benchmarks).
class NoAdsPackage : public AdsPackage {
public:
    void Initialize() override {}
    void ShowBanner(AdPosition, BannerType) override {}
    void HideBanner() override {}
    void ShowInterstitial() override {}
    bool IsBannerOnScreen() const override { return false; }
};

// Remembers every call in order ("initialize", "showBanner", "hideBanner",
// "showInterstitial"), for tests.
class RecordingAdsPackage : public AdsPackage {
public:
    void Initialize() override { calls.push_back("initialize"); }
    void ShowBanner(AdPosition, BannerType) override {
        calls.push_back("showBanner");
        bannerShown = true;
    }
    void HideBanner() override {
        calls.push_back("hideBanner");
        bannerShown = false;
    }
    void ShowInterstitial() override { calls.push_back("showInterstitial"); }
    bool IsBannerOnScreen() const override { return bannerShown; }

    int Count(const std::string& call) const {
        int n = 0;
        for (auto& c : calls) n += c == call ? 1 : 0;
        return n;
    }
    std::vector<std::string> calls;
    bool bannerShown = false;
};

}  // namespace cs
