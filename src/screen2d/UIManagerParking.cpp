/*
 * Waits until a banner can show, then turns the banner's height into canvas units and divides the
 * screen between the two panels with it. Start has to find the root's RectTransform first, because
 * the scale is worked out from its height.
 */
#include "screen2d/UIManagerParking.h"

#include "platform/core/GameObject.h"
#include "platform/core/Screen.h"
#include "platform/io/Application.h"
#include "platform/ui/RectTransform.h"
#include "screen2d/AndroidScreenInfo.h"
#include "services/AdsHandler.h"

namespace cs {

void UIManagerParking::Start() {
    canvas = transform().root().gameObject().GetComponent<RectTransform>();
    // The strip is measured in density-independent pixels of this display.
    AndroidScreenInfo::Fill();
}

float UIManagerParking::ScreenSizeDelta() const {
    if (!canvas || Screen::height() <= 0) return 0;
    // A canvas 960 units high on a screen of 1920 pixels gives 0.5, so at a density of 2 the 50-dp
    // banner takes 50 * 2 * 0.5 = 50 units.
    return canvas->sizeDelta().y / static_cast<float>(Screen::height());
}

bool UIManagerParking::isTablet() const {
    return AndroidScreenInfo::isTablet;
}

float UIManagerParking::bannerHeight() const {
    return AndroidScreenInfo::Density * bannerSizeInDP() * ScreenSizeDelta();
}

bool UIManagerParking::useBanner() const {
    return AdsHandler::Instance &&
           Application::internetReachability() != NetworkReachability::NotReachable;
}

void UIManagerParking::Update() {
    if (isResized || !useBanner() || !mainPanel || !bannerPanel) return;
    const float h = bannerHeight();
    mainPanel->setPivot({0.5f, 1});
    mainPanel->setSizeDelta({0, -h});
    bannerPanel->setPivot({0.5f, 0});
    bannerPanel->setSizeDelta({0, h});
    isResized = true;
}

}  // namespace cs
