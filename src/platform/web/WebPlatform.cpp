#include "platform/web/WebPlatform.h"

#include <emscripten.h>

#include <string>

#include "platform/input/Input.h"
#include "platform/io/Application.h"

namespace cs {
namespace {

// JavaScript, which the C++ formatter would break:
// clang-format off
// A new tab, with no way back into the game's page.
EM_JS(void, curbside_open_url, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener');
});

// The device's tilt from its orientation events, as gravity in g along the
// device's axes the way the game reads it: (0, 0, -1) lying flat, x growing
// as the right edge goes down. beta turns about x, gamma about y.
EM_JS(void, curbside_follow_tilt, (), {
    window.addEventListener('deviceorientation', function(e) {
        if (e.beta === null || e.gamma === null) return;
        var b = e.beta * Math.PI / 180, g = e.gamma * Math.PI / 180;
        Module.curbsideTilt = [Math.sin(g) * Math.cos(b), -Math.sin(b), -Math.cos(g) * Math.cos(b)];
        Module._curbside_set_tilt(Module.curbsideTilt[0], Module.curbsideTilt[1], Module.curbsideTilt[2]);
    });
});

EM_JS(void, curbside_follow_online, (), {
    var tell = function() { Module._curbside_set_online(navigator.onLine ? 1 : 0); };
    window.addEventListener('online', tell);
    window.addEventListener('offline', tell);
    tell();
});
// clang-format on

class NewTabOpener : public UrlOpener {
public:
    void Open(const std::string& url) override { curbside_open_url(url.c_str()); }
};

NewTabOpener opener;

}  // namespace

void UseWebPlatform() {
    Application::SetUrlOpener(&opener);
    curbside_follow_online();
    curbside_follow_tilt();
}

}  // namespace cs

// Called by the page on its online and offline events.
extern "C" EMSCRIPTEN_KEEPALIVE void curbside_set_online(int online) {
    cs::Application::SetReachabilityOverride(online != 0);
}

// Called by the page on each device orientation event.
extern "C" EMSCRIPTEN_KEEPALIVE void curbside_set_tilt(float x, float y, float z) {
    cs::Input::SetAcceleration(cs::Vector3(x, y, z));
}
