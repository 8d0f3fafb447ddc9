#include "platform/diagnostics/StatsOverlay.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"

namespace cs {
namespace {

constexpr float kMargin = 6.f;  // pixels around the text, at 720 lines

}  // namespace

StatsOverlay::StatsOverlay() {
    glyphs_.reserve(96);
}

StatsOverlay::~StatsOverlay() {
    Hide();
}

void StatsOverlay::Show(Scene& scene) {
    if (scene_ == &scene) return;
    Hide();
    if (!font_) {
        font_ = Font::Default();
        // Every glyph a line of figures can hold goes into the atlas now, so
        // a later line draws no new one.
        if (font_) SetText("0123456789. fpsframemscudraw", Screen::height());
    }
    scene.Registry<ScreenLayers>().Add(&list_, kOrder);
    scene_ = &scene;
}

void StatsOverlay::Hide() {
    // The scene may be gone with its engine; its layers then went with it.
    if (Engine* e = Engine::current(); scene_ && e && &e->scene() == scene_)
        scene_->Registry<ScreenLayers>().Remove(&list_);
    scene_ = nullptr;
}

void StatsOverlay::SetText(std::string_view text, int screenHeight) {
    list_.Clear();
    if (!font_) return;
    const float ui = std::max(1.f, static_cast<float>(screenHeight) / 720.f);
    const int pixelSize = static_cast<int>(16.f * ui);
    const float margin = kMargin * ui;
    glyphs_.clear();
    const Vector2 size = font_->Layout(text, pixelSize, {4096.f, 2.f * pixelSize},
                                       TextAnchor::UpperLeft, false, glyphs_);
    // Layout boxes run from the top, y down; the list counts from the bottom.
    const float top = static_cast<float>(screenHeight);
    const float height = font_->LineHeight(pixelSize) + 2 * margin;
    list_.AddQuad({0, top - height, size.x + 2 * margin, height}, {0, 0, 1, 1},
                  Color(0, 0, 0, 0.6f), nullptr);
    Texture* atlas = font_->atlas().get();
    for (const GlyphQuad& g : glyphs_)
        list_.AddQuad(
            {margin + g.box.x, top - margin - g.box.y - g.box.height, g.box.width, g.box.height},
            g.uv, Color(1, 1, 1, 1), atlas);
}

}  // namespace cs
