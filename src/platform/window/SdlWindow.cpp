#include "platform/window/SdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <thread>

#include "platform/core/Log.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/window/SdlInput.h"
#include "platform/window/X11WindowWatch.h"

namespace cs {

namespace {
using Clock = std::chrono::steady_clock;
constexpr auto kFrame = std::chrono::microseconds(16667);
// Swaps measured before deciding whether vsync really waits.
constexpr int kProbeFrames = 20;
}  // namespace

struct SdlWindow::Impl {
    WindowOptions options;
    SDL_Window* window = nullptr;
    SDL_GLContext context = nullptr;
    SdlInput input;
    bool pacing = true;
    bool vsyncWorks = false;
    int probeFrames = 0;
    Clock::time_point probeStart;
    Clock::time_point nextFrame;
    // Full screen sized by the game itself, where no window manager acts on
    // SDL's request; and the window's place and size to go back to.
    bool ownFullScreen = false;
    bool devicesOpen = false;
    SDL_Rect windowed{SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 0, 0};

    void WaitForTick(Clock::time_point now) {
        nextFrame += kFrame;
        if (nextFrame < now - kFrame) nextFrame = now;  // fell behind: do not rush to catch up
        if (nextFrame > now) std::this_thread::sleep_until(nextFrame);
    }
};

SdlWindow::SdlWindow(WindowOptions options) : impl_(std::make_unique<Impl>()) {
    impl_->options = std::move(options);
}

SdlWindow::~SdlWindow() {
    if (impl_->context) SDL_GL_DeleteContext(impl_->context);
    if (!impl_->window) return;
    SDL_DestroyWindow(impl_->window);
    EndX11WindowWatch();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
}

bool SdlWindow::Open() {
    Impl& m = *impl_;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(std::string("WINDOW: no display: ") + SDL_GetError());
        return false;
    }
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__)  // WebGL 2 is OpenGL ES 3.0
    const bool gles = true;
#else
    const bool gles = m.options.gles;
#endif
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                        gles ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, gles ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (m.options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    m.window = SDL_CreateWindow(m.options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                SDL_WINDOWPOS_CENTERED, m.options.width, m.options.height, flags);
    if (!m.window) {
        Log::Error(std::string("WINDOW: cannot open a window: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
        return false;
    }
    m.context = SDL_GL_CreateContext(m.window);
    if (!m.context) {
        Log::Error(std::string("WINDOW: no ") + (gles ? "OpenGL ES 3.0" : "OpenGL 3.3") +
                   " context: " + SDL_GetError());
        SDL_DestroyWindow(m.window);
        m.window = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_SENSOR);
        return false;
    }
    m.vsyncWorks = m.options.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!m.options.vsync) SDL_GL_SetSwapInterval(0);
#ifdef __EMSCRIPTEN__
    // The browser calls each frame at its display's pace; a sleep would only stall the page.
    m.pacing = false;
#endif
    WatchX11Window(m.window);
    Screen::SetFullScreen(m.options.fullscreen);
    float ddpi = 0;
    if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(m.window), &ddpi, nullptr, nullptr) == 0 &&
        ddpi > 0)
        Screen::SetDpi(ddpi);
    UpdateScreenSize();
    m.windowed.w = m.options.width;
    m.windowed.h = m.options.height;
    m.nextFrame = Clock::now();
    return true;
}

void SdlWindow::OpenDevices() {
    Impl& m = *impl_;
    if (!m.window || m.devicesOpen) return;
    m.devicesOpen = true;
    // Pads and sensors are extras: the game runs without them.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    SDL_InitSubSystem(SDL_INIT_SENSOR);
    m.input.OpenSensors();
}

bool SdlWindow::isOpen() const {
    return impl_->window != nullptr;
}

int SdlWindow::drawableWidth() const {
    int w = 0, h = 0;
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return w;
}

int SdlWindow::drawableHeight() const {
    int w = 0, h = 0;
    if (impl_->window) SDL_GL_GetDrawableSize(impl_->window, &w, &h);
    return h;
}

void SdlWindow::UpdateScreenSize() {
    Screen::SetSize(drawableWidth(), drawableHeight());
}

// The picture follows the window's drawable size after each switch: Screen
// is set from it, and the viewport and the UI follow Screen. Where no window
// manager runs, SDL's request would change only SDL's idea of the size (the
// picture drawn larger than the window and cropped, and not restored on the
// way back), so the game moves and sizes the window itself.
void SdlWindow::SetFullScreen(bool on) {
    Impl& m = *impl_;
    SDL_Window* w = m.window;
    if (!w || on == fullScreen()) return;
    if (on) {
        SDL_GetWindowPosition(w, &m.windowed.x, &m.windowed.y);
        SDL_GetWindowSize(w, &m.windowed.w, &m.windowed.h);
    }
    const bool sdlFullScreen = (SDL_GetWindowFlags(w) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (X11WithoutWindowManager()) {
        if (sdlFullScreen) SDL_SetWindowFullscreen(w, 0);  // started with --fullscreen
        SDL_Rect to = m.windowed;
        if (on) SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(w)), &to);
        if (to.w <= 0 || to.h <= 0) to = {to.x, to.y, m.options.width, m.options.height};
        SDL_SetWindowSize(w, to.w, to.h);
        SDL_SetWindowPosition(w, to.x, to.y);
        m.ownFullScreen = on;
    } else {
        SDL_SetWindowFullscreen(w, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    }
    Screen::SetFullScreen(on);
    UpdateScreenSize();
    Log::Info(std::string("WINDOW: ") + (on ? "full screen " : "windowed ") +
              std::to_string(drawableWidth()) + "x" + std::to_string(drawableHeight()));
}

bool SdlWindow::fullScreen() const {
    const Impl& m = *impl_;
    return m.window &&
           (m.ownFullScreen || (SDL_GetWindowFlags(m.window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0);
}

void SdlWindow::PollInput() {
    OpenDevices();
    Impl& m = *impl_;
    Input::BeginFrame();
    if (!m.window) return;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(m.window, &ww, &wh);
    const Vector2 drawable(static_cast<float>(drawableWidth()),
                           static_cast<float>(drawableHeight()));
    const Vector2 scale(ww > 0 ? drawable.x / ww : 1.f, wh > 0 ? drawable.y / wh : 1.f);
    // Closing the window in any way ends the game the normal way: the run's
    // end saves the progress.
    auto quit = [] {
        if (Engine* engine = Engine::current()) engine->RequestQuit();
    };
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                quit();
                break;
            case SDL_SYSWMEVENT:
                if (IsX11WindowDestroyed(e)) quit();
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) quit();
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) UpdateScreenSize();
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) m.input.CancelTouches();
                break;
            case SDL_KEYDOWN:
                if (e.key.keysym.scancode == SDL_SCANCODE_F11 && !e.key.repeat)
                    SetFullScreen(!fullScreen());
                m.input.Handle(e, scale, drawable);
                break;
            default:
                m.input.Handle(e, scale, drawable);
                break;
        }
    }
    if (X11WindowLost()) quit();
}

bool SdlWindow::vsyncWorks() const {
    return impl_->vsyncWorks;
}

void SdlWindow::setFramePacing(bool on) {
    impl_->pacing = on;
}

void SdlWindow::Present() {
    Impl& m = *impl_;
    if (!m.window) return;
    if (X11WindowLost()) {  // nothing to show on: only the pacing
        SkipFrame();
        return;
    }
    SDL_GL_SwapWindow(m.window);
    const auto now = Clock::now();
    // A swap interval that is accepted but never waits (software GL under
    // Xvfb) shows up as frames far shorter than a display refresh.
    if (m.vsyncWorks && m.probeFrames < kProbeFrames) {
        if (m.probeFrames++ == 0) m.probeStart = now;
        if (m.probeFrames == kProbeFrames &&
            now - m.probeStart < (kProbeFrames - 1) * kFrame * 3 / 4) {
            m.vsyncWorks = false;
            Log::Info("WINDOW: vsync does not wait here; frames are paced at 60 Hz");
        }
    }
    if (m.vsyncWorks || !m.pacing) return;
    m.WaitForTick(now);
}

void SdlWindow::SkipFrame() {
    // Without a swap vsync waits for nothing, so the timer paces these frames.
    if (impl_->window && impl_->pacing) impl_->WaitForTick(Clock::now());
}

}  // namespace cs
