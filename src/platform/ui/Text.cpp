/*
 * Draws a string as one quad per glyph from the font's atlas. Fill keeps the last glyph layout and
 * redoes it only when something in its key differs, such as the text revision, pixel size, box or
 * atlas generation. Colour is not in the key, so a tint change reuses the glyphs.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/UiChanges.h"
#include "platform/ui/UiPainter.h"

namespace cs {

namespace {
const Font* gUsedFonts[4] = {};  // the default faces: regular and bold (fonts live for the process)

// Stops at a match or the first free slot, so a font is counted once in the sum.
void NoteFont(const Font* f) {
    for (const Font*& slot : gUsedFonts) {
        if (slot == f) return;
        if (!slot) {
            slot = f;
            return;
        }
    }
}
}  // namespace

uint64_t Text::UsedFontGenerations() {
    uint64_t sum = 0;
    for (const Font* f : gUsedFonts)
        if (f) sum += f->generation();
    return sum;
}

Text::Text() {
    raycastTarget_ = false;
}

void Text::setText(std::string_view text) {
    if (text == text_) return;
    text_ = text;
    // Stands for the string in the layout key, so Fill need not compare texts.
    ++revision_;
    UiChanges::Repaint(*this);
}
void Text::setFontSize(int size) {
    UiChanges::Set(*this, fontSize_, std::max(size, 1));
}
void Text::setAlignment(TextAnchor a) {
    UiChanges::Set(*this, alignment_, a);
}
void Text::setWrap(bool on) {
    UiChanges::Set(*this, wrap_, on);
}
void Text::setBold(bool on) {
    UiChanges::Set(*this, bold_, on);
}
void Text::setMinFontSize(int size) {
    UiChanges::Set(*this, minFontSize_, std::max(size, 1));
}

std::shared_ptr<Font> Text::font() const {
    return bold_ ? Font::DefaultBold() : Font::Default();
}

void Text::Fill(UiPainter& painter, const Rect& pixels) {
    if (text_.empty()) return;
    const std::shared_ptr<Font> f = font();
    if (!f) return;
    NoteFont(f.get());
    LayoutKey key;
    key.revision = revision_;
    // Size 14 at scale 1.5 gives 21 pixels; the floor of 1 stops small scales rounding to zero.
    key.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize_ * painter.scale())));
    key.minPixelSize = std::max(1, static_cast<int>(std::lround(minFontSize_ * painter.scale())));
    key.box = Vector2(pixels.width, pixels.height);
    key.anchor = alignment_;
    key.wrap = wrap_;
    key.font = f.get();
    key.generation = f->generation();
    if (!(key == laid_)) {
        glyphs_.clear();
        pixelSize_ = f->FitSize(text_, key.pixelSize, key.minPixelSize, key.box, wrap_);
        size_ = f->Layout(text_, pixelSize_, key.box, alignment_, wrap_, glyphs_);
        // With the older number stored, the next Fill would lay out again for nothing.
        key.generation = f->generation();  // laying out may have grown the atlas
        laid_ = key;
        ++glyphLayouts_;
    }
    Texture* atlas = f->atlas().get();
    const Color c = drawColor();
    // Whole pixels keep the glyphs sharp.
    const float left = std::round(pixels.x), top = std::round(pixels.y + pixels.height);
    // Glyph boxes run down from the top, screen y runs up: with top 100, y 4 and height 10 the
    // quad starts at 86.
    for (const GlyphQuad& q : glyphs_)
        painter.Quad(Rect{left + q.box.x, top - q.box.y - q.box.height, q.box.width, q.box.height},
                     q.uv, c, atlas);
}

}  // namespace cs
