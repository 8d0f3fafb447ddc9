#pragma once
// A 1280x720 game window with the GL renderer, for benches that draw the
// game's own frames: on the bench display (BenchDisplay), unpaced, the
// renderer ready and added to a GameRig that polls the window.
#include <optional>

#include "GameRig.h"
#include "platform/gl/GlRenderer.h"
#include "platform/render/RenderQuality.h"
#include "platform/window/SdlWindow.h"

namespace cs {

class BenchWindow {
public:
    // `quality` fixed keeps a run from stepping down midway; none chooses
    // as the game does.
    explicit BenchWindow(const char* title, std::optional<QualitySetting> quality = std::nullopt);
    // nullptr when ready; otherwise why the bench cannot run.
    const char* error() const { return error_; }

    SdlWindow window;
    GlRenderer gl;               // outlives the scene, as in the game
    std::optional<GameRig> rig;  // there once the window and renderer are

private:
    const char* error_ = nullptr;
};

}  // namespace cs
