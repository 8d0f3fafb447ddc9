#include "platform/render/X11WindowWatch.h"

#include "platform/core/Log.h"

#if defined(CURBSIDE_HAVE_X11)
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace cs {
namespace {

Display* display = nullptr;
Window watched = 0;
bool lost = false;
XErrorHandler previous = nullptr;

void MarkLost(const char* how) {
    if (!lost) Log::Info(std::string("WINDOW: the window was ") + how + "; the game ends");
    lost = true;
}

// A drawable that is gone fails every later call on it: those errors are the
// window's loss, not a reason to end the process. Any other error goes to
// the handler that was there before.
int OnXError(Display* d, XErrorEvent* e) {
    if (e->error_code == BadDrawable || e->error_code == BadWindow) {
        MarkLost("destroyed");
        return 0;
    }
    return previous ? previous(d, e) : 0;
}

}  // namespace

void WatchX11Window(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    display = info.info.x11.display;
    watched = info.info.x11.window;
    lost = false;
    static const bool installed = [] {
        previous = XSetErrorHandler(OnXError);
        return true;
    }();
    (void)installed;
    // SDL passes X events it does not handle itself (DestroyNotify) only when asked.
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

bool IsX11WindowDestroyed(const SDL_Event& e) {
    if (e.type != SDL_SYSWMEVENT || !watched || e.syswm.msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = e.syswm.msg->msg.x11.event;
    if (x.type != DestroyNotify || x.xdestroywindow.window != watched) return false;
    MarkLost("destroyed");
    return true;
}

bool X11WindowLost() {
    return lost;
}

void EndX11WindowWatch() {
    if (display) XSync(display, False);
    display = nullptr;
    watched = 0;
}

}  // namespace cs

#else

namespace cs {
void WatchX11Window(SDL_Window*) {}
bool IsX11WindowDestroyed(const SDL_Event&) {
    return false;
}
bool X11WindowLost() {
    return false;
}
void EndX11WindowWatch() {}
}  // namespace cs

#endif
