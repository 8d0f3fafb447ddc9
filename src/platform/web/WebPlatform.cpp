#include "platform/web/WebPlatform.h"

#include <emscripten.h>

#include <string>

#include "platform/io/Application.h"

namespace cs {
namespace {

// JavaScript, which the C++ formatter would break:
// clang-format off
// A new tab, with no way back into the game's page.
EM_JS(void, curbside_open_url, (const char* url), {
    window.open(UTF8ToString(url), '_blank', 'noopener');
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
}

}  // namespace cs

// Called by the page on its online and offline events.
extern "C" EMSCRIPTEN_KEEPALIVE void curbside_set_online(int online) {
    cs::Application::SetReachabilityOverride(online != 0);
}
