#include "screen2d/MApplication.h"

#include <algorithm>
#include <cctype>
#include <memory>

#include "audio/MMusic.h"
#include "audio/MSoundParking.h"
#include "platform/core/Log.h"
#include "platform/io/Application.h"
#include "platform/io/Resources.h"

namespace cs {
namespace {
std::unique_ptr<MApplication>& Slot() {
    static std::unique_ptr<MApplication> app;
    return app;
}
}  // namespace

MApplication& MApplication::instance() {
    auto& slot = Slot();
    if (!slot) slot.reset(new MApplication());
    return *slot;
}

void MApplication::ResetForTests() {
    Slot().reset();
}

MApplication::MApplication() {
    hasBanner = GetBannerFromFile();
    scaleFactor = 1;
    MSoundParking::setVolume(profile.soundVolume());
    MMusic::setVolume(profile.musicVolume());
    Application::setSleepTimeout(Application::kNeverSleep);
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
    t.erase(std::find_if(t.rbegin(), t.rend(), notSpace).base(), t.end());
    std::transform(t.begin(), t.end(), t.begin(), [](unsigned char c) { return std::tolower(c); });
    if (t == "true") return true;
    if (t == "false") return false;
    Log::Error("BANNER: the banner file holds '" + Printable(text->substr(0, 40)) +
               "', neither true nor false; no banner");
    return false;
}

}  // namespace cs
