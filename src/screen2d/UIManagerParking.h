#pragma once
// Makes room for a banner in a screen built from UI panels: once a banner
// can show (an advert control and a network), the main panel gives up a
// 50-dp strip at the bottom to the banner panel. Done once, never undone.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace cs {

class RectTransform;

class UIManagerParking : public Component {
public:
    CS_COMPONENT(UIManagerParking)

    Ref<RectTransform> bannerPanel;
    Ref<RectTransform> mainPanel;
    bool isResized = false;

    float ScreenSizeDelta() const;  // canvas units per screen pixel
    bool isTablet() const;
    float bannerHeight() const;  // canvas units
    float bannerSizeInDP() const { return 50; }
    bool useBanner() const;

    void Start() override;
    void Update() override;

private:
    Ref<RectTransform> canvas;
};

}  // namespace cs
