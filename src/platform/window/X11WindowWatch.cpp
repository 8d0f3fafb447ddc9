#include "platform/window/X11WindowWatch.h"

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
int glxFirstError = -1;  // the GLX extension's error numbers start here (-1: no GLX)

// GLX's own errors that mean its drawable (our window) is gone: a swap or a
// make-current racing the window's destruction fails with these, not with
// the core BadDrawable (GLXBadDrawable 2, GLXBadCurrentWindow 5,
// GLXBadCurrentDrawable 11, GLXBadWindow 12).
bool IsGlxDrawableGone(int code) {
    if (glxFirstError < 0 || code < glxFirstError) return false;
    const int glx = code - glxFirstError;
    return glx == 2 || glx == 5 || glx == 11 || glx == 12;
}

void MarkLost(const char* how) {
    if (!lost) Log::Info(std::string("WINDOW: the window was ") + how + "; the game ends");
    lost = true;
}

// A drawable that is gone fails every later call on it: those errors are the
// window's loss, not a reason to end the process. Any other error goes to
// the handler that was there before.
int OnXError(Display* d, XErrorEvent* e) {
    if (e->error_code == BadDrawable || e->error_code == BadWindow ||
        IsGlxDrawableGone(e->error_code)) {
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
    int opcode = 0, firstEvent = 0, firstError = 0;
    glxFirstError =
        XQueryExtension(display, "GLX", &opcode, &firstEvent, &firstError) ? firstError : -1;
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

// A window manager that follows the desktop conventions names its own check
// window on the root window; full-screen requests go to it.
bool X11WithoutWindowManager() {
    if (!display || !watched) return false;
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
    if (check == None) return true;
    Atom type = None;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                          AnyPropertyType, &type, &format, &items, &after, &data);
    const bool found = status == Success && items > 0 && data;
    if (data) XFree(data);
    return !found;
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
bool X11WithoutWindowManager() {
    return false;
}
}  // namespace cs

#endif
