#pragma once
// The frame figures in the top left corner (F3): one line of text on a dark
// strip, in the game's font, drawn above everything else. Its 2D list and
// glyph buffer keep their capacity, so a new line of figures allocates
// nothing; while hidden it is not in the frame at all.
#include <memory>
#include <string_view>
#include <vector>

#include "platform/render/DrawList2D.h"
#include "platform/render/Font.h"

namespace cs {

class Scene;

class StatsOverlay {
public:
    StatsOverlay();
    ~StatsOverlay();
    StatsOverlay(const StatsOverlay&) = delete;
    StatsOverlay& operator=(const StatsOverlay&) = delete;

    // Puts the list into this scene's 2D layers (again after a change of scene).
    void Show(Scene& scene);
    void Hide();
    bool shown() const { return scene_ != nullptr; }
    // Lays the line out again for a screen of this height.
    void SetText(std::string_view text, int screenHeight);
    const DrawList2D& list() const { return list_; }

    // Above the UI's own overlay pass.
    static constexpr int kOrder = (1 << 30) + 1;

private:
    DrawList2D list_;
    std::vector<GlyphQuad> glyphs_;
    std::shared_ptr<Font> font_;
    Scene* scene_ = nullptr;
};

}  // namespace cs
