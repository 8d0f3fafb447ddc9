/*
 * Builds the one application object on first use and measures the screen for the flat screens.
 * Construction reads the banner flag and hands the profile's volumes to sound and music; the
 * screen measures keep their defaults until resize() runs. resize() goes from pixels to a design
 * scale, sets up the camera with it, then reads the world area back through that camera, so its
 * steps must keep this order.
 */
#include "screen2d/MApplication.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "audio/MMusic.h"
#include "audio/MSoundParking.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"
#include "platform/render/Camera.h"
#include "screen2d/AndroidScreenInfo.h"
#include "screen2d/MBanner.h"

namespace cs {
namespace {
std::unique_ptr<MApplication>& Slot() {
    static std::unique_ptr<MApplication> app;
    return app;
}
}  // namespace

MApplication& MApplication::instance() {
    auto& slot = Slot();
    // The constructor is private, so std::make_unique could not call it.
    if (!slot) slot.reset(new MApplication());
    return *slot;
}

void MApplication::ResetForTests() {
    Slot().reset();
    // The flag lives in GamePause and outlives the object. References taken from an earlier
    // instance() dangle after the reset.
    GamePause::paused = false;
}

MApplication::MApplication() {
    pause = false;
    hasBanner = GetBannerFromFile();
    scaleFactor = 1;
    MSoundParking::setVolume(profile.soundVolume());
    MMusic::setVolume(profile.musicVolume());
    Application::setSleepTimeout(Application::kNeverSleep);
}

Camera* MApplication::camera() {
    if (Camera* ui = Camera::FindByName("UICamera")) return ui;
    return Camera::main();
}

void MApplication::resize() {
    const float sw = static_cast<float>(Screen::width());
    const float sh = static_cast<float>(Screen::height());
    float b = 0;
    if (hasBanner) {
        MBanner::resize();
        b = MBanner::height();
    }
    viewArea = {0, b, sw, sh - b};
    const bool landscape = sw > sh;
    appWidth = landscape ? 1280.f : 720.f;
    appHeight = landscape ? 720.f : 1280.f;
    // The larger ratio makes the design area cover the view, running over on one axis if the
    // shapes differ: 2400 x 1080 without a banner gives max(1.875, 1.5) = 1.875, and below an
    // orthographicSize of 1080 / 375 = 2.88.
    scaleFactor = std::max(viewArea.width / appWidth, viewArea.height / appHeight);
    AndroidScreenInfo::Fill();

    Camera* cam = camera();
    // Without a camera the pixel measures are new but worldViewArea keeps its earlier value.
    if (!cam) return;
    // One world unit is 100 design pixels, so a sprite of 100 pixels per unit
    // is drawn at its design size: half the screen height in world units is
    // 3.6 on a 16:9 landscape screen and 6.4 on a portrait one.
    cam->orthographic = true;
    cam->orthographicSize = sh / (200.f * scaleFactor);
    cam->transform().setLocalPosition({0, 0, -10});
    const float depth = 10.f;  // the screen plane z = 0 of the camera's rig
    const Vector3 p1 = cam->ScreenToWorldPoint({viewArea.x, viewArea.y, depth});
    const Vector3 p2 =
        cam->ScreenToWorldPoint({viewArea.x + viewArea.width, viewArea.y + viewArea.height, depth});
    worldViewArea = {p1.x, p1.y, p2.x - p1.x, p2.y - p1.y};
}

bool MApplication::GetBannerFromFile() {
    auto text = Resources::LoadText("banner");
    if (!text) {
        Log::Error("Banner file not found");
        return false;
    }
    std::string t = *text;
    auto notSpace = [](unsigned char c) { return !std::isspace(c); };
    t.erase(t.begin(), std::find_if(t.begin(), t.end(), notSpace));
    // base() points just past the last character that is not a space, so " True\n" becomes "True"
    // here and "true" after the next step.
    t.erase(std::find_if(t.rbegin(), t.rend(), notSpace).base(), t.end());
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t == "true") return true;
    if (t == "false") return false;
    Log::Error("BANNER: the banner file holds '" + Printable(text->substr(0, 40)) +
               "', neither true nor false; no banner");
    return false;
}

}  // namespace cs
