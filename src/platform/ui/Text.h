#pragma once
// A UI text label: UTF-8 text in the game's font, laid out inside the
// element's rectangle with an alignment, wrapped at spaces (CJK anywhere)
// when `wrap` is on; "\n" always breaks. fontSize is in canvas units. A text
// too big for the rectangle shrinks, down to minFontSize, until it fits with
// no word cut (every language's texts differ in length). The
// layout is kept and redone only when the text, size, rectangle or font
// atlas changed. Labels do not catch pointers unless raycastTarget is set.
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Font.h"
#include "platform/ui/Graphic.h"

namespace cs {

class Text final : public Graphic {
public:
    CS_COMPONENT(Text)
    Text();

    const std::string& text() const { return text_; }
    // Copies into the kept string: a label set every frame from a fixed
    // buffer allocates nothing once its string has grown to fit.
    void setText(std::string_view text);
    int fontSize() const { return fontSize_; }
    void setFontSize(int size);
    TextAnchor alignment() const { return alignment_; }
    void setAlignment(TextAnchor a);
    bool wrap() const { return wrap_; }
    void setWrap(bool on);
    bool bold() const { return bold_; }
    void setBold(bool on);
    int minFontSize() const { return minFontSize_; }
    void setMinFontSize(int size);

    // The font this label draws with (nullptr when no font file exists).
    std::shared_ptr<Font> font() const;
    // Size in screen pixels the text took at its last layout.
    Vector2 renderedSize() const { return size_; }
    // The pixel size of the last layout, after shrinking to fit.
    int renderedPixelSize() const { return pixelSize_; }
    // The font generation the kept layout was made for (0: none yet).
    uint64_t laidOutGeneration() const { return laid_.generation; }
    // Times the glyphs were laid out (not counting quads put out again from the kept run).
    uint64_t glyphLayoutCount() const { return glyphLayouts_; }

    void Fill(UiPainter& painter, const Rect& pixels) override;

    // Sum of the atlas generations of every font labels have drawn with: when
    // it moves, laid-out glyphs carry stale uv and canvases lay out again.
    static uint64_t UsedFontGenerations();

private:
    friend void RegisterUiComponents();
    struct LayoutKey {
        uint64_t revision = 0;
        int pixelSize = 0;
        int minPixelSize = 0;
        Vector2 box{0, 0};
        TextAnchor anchor = TextAnchor::UpperLeft;
        bool wrap = false;
        const Font* font = nullptr;
        uint64_t generation = 0;
        bool operator==(const LayoutKey&) const = default;
    };
    std::string text_;
    int fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    bool bold_ = false;
    int minFontSize_ = 10;

    uint64_t revision_ = 1;
    LayoutKey laid_;
    std::vector<GlyphQuad> glyphs_;
    Vector2 size_{0, 0};
    int pixelSize_ = 0;
    uint64_t glyphLayouts_ = 0;
};

}  // namespace cs
