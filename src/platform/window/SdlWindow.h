#pragma once
// The game's window and GL context (SDL2), and the engine subsystem that
// feeds SDL's events into Input each frame. Keeps Screen's size equal to the
// drawable size (high-DPI pixels). F11 toggles full screen; closing the
// window asks the engine to quit, and so does its destruction by another
// program (X11), after which nothing more is drawn to it. Frames are paced by vsync, or by a 60 Hz
// timer where vsync does not hold the frame (as under Xvfb).
#include <memory>
#include <string>

#include "platform/core/Engine.h"

namespace cs {

struct WindowOptions {
    int width = 1280;  // window points
    int height = 720;
    bool fullscreen = false;
    std::string title = "Curbside";
    bool vsync = true;
    bool gles = false;  // an OpenGL ES 3.0 context, as on a phone (always on Android)
};

class SdlWindow final : public EngineSubsystem {
public:
    explicit SdlWindow(WindowOptions options = {});
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // Opens the window with an OpenGL 3.3 core (desktop) or GLES 3.0 (phone,
    // or options.gles) context; false after one error line when there is no
    // display or GL.
    bool Open();
    // Gamepads and the accelerometer, kept out of Open() so that a first
    // picture is not held up by the search for them; opened by the first
    // PollInput when not before.
    void OpenDevices();
    bool isOpen() const;

    SubsystemPhase phase() const override { return SubsystemPhase::Device; }
    void PollInput() override;
    // Shows the drawn frame, then waits for the next 1/60 s tick when vsync
    // does not do the waiting.
    void Present();
    // A frame that shows nothing new: no swap, only the wait for the next tick.
    void SkipFrame();

    bool vsyncWorks() const;
    // The 60 Hz timer on or off (benchmarks measure unpaced frames).
    void setFramePacing(bool on);
    void SetFullScreen(bool on);
    bool fullScreen() const;
    int drawableWidth() const;
    int drawableHeight() const;

private:
    void UpdateScreenSize();
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace cs
