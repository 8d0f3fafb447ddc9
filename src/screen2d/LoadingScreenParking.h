#pragma once
// The start-up and loading screen: a backdrop, a spinning wheel, the road
// strip scrolling under a car, and a tip that changes every few seconds.
#include <limits>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "screen2d/MScene.h"

namespace cs {

class BackdropParking;
class MAnimatedSprite;
class MLabel;
class TimerParking;

class LoadingScreenParking : public MScene {
public:
    CS_COMPONENT(LoadingScreenParking)

    Ref<BackdropParking> backdrop;
    Ref<MAnimatedSprite> spinner;
    Ref<MLabel> tipLabel;  // absent: a screen without tips
    Ref<TimerParking> timer;
    std::vector<std::string> tips;  // translation keys
    int tipMilliseconds = 3000;

    void OnEnable() override;
    int tipIndex() const { return tip; }

protected:
    void InitGui() override;
    void OnResize() override;

private:
    void ShowTip();
    // The timer counts its calls: this many outlast any wait (two centuries at 3 s).
    static constexpr int kTipsPerShow = std::numeric_limits<int>::max();
    int tip = 0;
};

}  // namespace cs
