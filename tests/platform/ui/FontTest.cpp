#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <map>

#include "platform/io/Resources.h"
#include "platform/render/Font.h"

namespace cs {
namespace {

constexpr int kSize = 20;

class FontLayout : public ::testing::Test {
protected:
    // The system's fonts, which the game falls back to without its own: these
    // have every glyph the cases lay out (the game's are subsets of its texts).
    void SetUp() override {
        Resources::SetRoots({});
        font = Font::FromFiles(Font::DefaultFiles(false));
        ASSERT_NE(font, nullptr) << "DejaVu Sans is needed (fonts-dejavu-core)";
    }
    std::vector<GlyphQuad> Lay(std::string_view text, Vector2 box,
                               TextAnchor anchor = TextAnchor::UpperLeft, bool wrap = true) {
        std::vector<GlyphQuad> out;
        size = font->Layout(text, kSize, box, anchor, wrap, out);
        return out;
    }
    // Glyph counts per line, lines found by their top edge within a line height.
    std::vector<int> Lines(const std::vector<GlyphQuad>& quads) const {
        std::map<int, int> byLine;
        const float lh = font->LineHeight(kSize);
        for (const auto& q : quads)
            ++byLine[static_cast<int>((q.box.y + q.box.height * 0.5f) / lh)];
        std::vector<int> counts;
        for (auto& [line, n] : byLine) counts.push_back(n);
        return counts;
    }
    // Coverage of the atlas at the middle of a glyph's uv rectangle.
    float AlphaAt(const GlyphQuad& q) const {
        const TextureRef& t = font->atlas();
        int best = 0;
        for (float fx : {0.25f, 0.5f, 0.75f})
            for (float fy : {0.25f, 0.5f, 0.75f}) {
                const int x = static_cast<int>((q.uv.x + q.uv.width * fx) * t->width());
                const int y = static_cast<int>((q.uv.y + q.uv.height * fy) * t->height());
                best = std::max(best, static_cast<int>(t->GetPixel(x, y).a * 255));
            }
        return best / 255.f;
    }
    std::shared_ptr<Font> font;
    Vector2 size;
};

TEST_F(FontLayout, WrapsAtSpacesAndBreaksAtNewlines) {
    // The box widths below are built from measured words, so the expected breaks do not hang on
    // the exact widths of the font.
    Lay("alpha", {0, 0}, TextAnchor::UpperLeft, false);
    float widestWord = size.x;
    Lay("gamma", {0, 0}, TextAnchor::UpperLeft, false);
    widestWord = std::max(widestWord, size.x);
    Lay("alpha beta", {0, 0}, TextAnchor::UpperLeft, false);
    const float w = size.x;
    // Spaces make no quads, so "alpha beta" counts as 9 glyphs and the whole text as 14. An empty
    // list asks just for more than one line, since the place where a long word breaks depends on
    // the font.
    struct Case {
        const char* text;
        float width;  // 0: no box width
        bool wrap;
        std::vector<int> glyphsPerLine;
    } cases[] = {
        {"alpha beta gamma", w + 2, true, {9, 5}},
        {"alpha beta gamma", w + 2, false, {14}},
        {"alpha\nbeta gamma", 0, false, {5, 9}},
        {"alpha beta gamma", widestWord + 2, true, {5, 4, 5}},  // a word a line
        {"supercalifragilistic", w, true, {}},  // a word wider than the box breaks inside it
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text + std::string(c.wrap ? " wrapped" : ""));
        const auto quads = Lay(c.text, {c.width, 200}, TextAnchor::UpperLeft, c.wrap);
        const auto lines = Lines(quads);
        if (c.glyphsPerLine.empty()) {
            EXPECT_GT(lines.size(), 1u);
            for (const auto& q : quads) EXPECT_LE(q.box.x + q.box.width, c.width + 2);
        } else {
            EXPECT_EQ(lines, c.glyphsPerLine);
        }
        if (c.wrap && c.width > 1) {
            for (const auto& q : quads) EXPECT_LE(q.box.x + q.box.width, c.width + 2);
        }
    }
}

TEST_F(FontLayout, AlignsInsideTheBox) {
    const Vector2 box{300, 120};
    const float lh = font->LineHeight(kSize);
    // The anchors run row by row from the upper left: a % 3 is the column and a / 3 the row, so 5
    // is the right column of the middle row.
    for (int a = 0; a < 9; ++a) {
        SCOPED_TRACE("anchor " + std::to_string(a));
        const auto quads = Lay("Hello", box, static_cast<TextAnchor>(a));
        ASSERT_EQ(quads.size(), 5u);
        float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
        for (const auto& q : quads) {
            x0 = std::min(x0, q.box.x), x1 = std::max(x1, q.box.x + q.box.width);
            y0 = std::min(y0, q.box.y), y1 = std::max(y1, q.box.y + q.box.height);
        }
        // These are the gaps between the drawn glyphs and the box edges. The vertical limits are
        // looser, half a line height, because a line leaves room above and below its letters.
        const float left = x0, right = box.x - x1, top = y0, bottom = box.y - y1;
        switch (a % 3) {
            case 0:
                EXPECT_LT(left, 4);
                break;
            case 1:
                EXPECT_NEAR(left, right, 4);
                break;
            case 2:
                EXPECT_LT(right, 4);
                break;
        }
        switch (a / 3) {
            case 0:
                EXPECT_LT(top, lh * 0.5f);
                break;
            case 1:
                EXPECT_NEAR(top, bottom, lh * 0.5f);
                break;
            case 2:
                EXPECT_LT(bottom, lh * 0.5f);
                break;
        }
    }
}

TEST_F(FontLayout, CyrillicGlyphsAreDrawnFromTheFont) {
    const auto quads = Lay("Привет, мир", {0, 0}, TextAnchor::UpperLeft, false);
    ASSERT_EQ(quads.size(), 10u);  // every letter and the comma; the space draws nothing
    for (const auto& q : quads) EXPECT_GT(AlphaAt(q), 0.3f);
    // Not the font's missing-glyph box: that one looks the same for every code point.
    const auto zhe = Lay("Ж", {0, 0}), ya = Lay("Я", {0, 0}),
               missing = Lay("\xEE\x80\x80", {0, 0});  // U+E000
    ASSERT_EQ(zhe.size(), 1u);
    ASSERT_EQ(missing.size(), 1u);
    EXPECT_NE(zhe[0].box, missing[0].box);
    // Two letters with the same atlas place would both be showing one substitute glyph.
    EXPECT_NE(zhe[0].uv, ya[0].uv);
}

TEST_F(FontLayout, CjkBreaksBetweenCharacters) {
    if (!std::ifstream("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf").good())
        GTEST_SKIP() << "no CJK fallback font installed";
    const auto one = Lay("日", {0, 0});
    ASSERT_EQ(one.size(), 1u);
    EXPECT_GT(AlphaAt(one[0]), 0.3f);
    // size still holds the measure of the single character above, so the box is three and a half
    // characters wide and the eight characters break into 3, 3 and 2.
    const auto quads = Lay("日本語のテキスト", {size.x * 3.5f, 200});
    EXPECT_EQ(Lines(quads), (std::vector<int>{3, 3, 2}));
}

TEST_F(FontLayout, GlyphsAreRasterisedOnce) {
    // Glyphs not yet in the atlas are drawn by this first call, so the readings are taken after it
    // and must hold through two more layouts.
    Lay("Once upon a time", {200, 100});
    const uint64_t version = font->atlas()->version(), generation = font->generation();
    const Texture* atlas = font->atlas().get();
    const auto first = Lay("Once upon a time", {200, 100});
    const auto again = Lay("Once upon a time", {200, 100});
    EXPECT_EQ(font->atlas()->version(), version);
    EXPECT_EQ(font->atlas().get(), atlas);
    EXPECT_EQ(font->generation(), generation);
    ASSERT_EQ(first.size(), again.size());
    for (size_t i = 0; i < first.size(); ++i) EXPECT_EQ(first[i].uv, again[i].uv);
}

// A label whose new glyphs make the atlas grow keeps right uv for every
// glyph, those placed before the growth too (else it draws empty and stays so
// until something else changes).
TEST_F(FontLayout, GlyphsPlacedBeforeTheAtlasGrowsKeepTheirPlace) {
    // Loaded here instead of taken from the fixture, because the test needs an atlas that still
    // has to grow during the first layout.
    const std::shared_ptr<Font> fresh = Font::FromFiles(Font::DefaultFiles(true));
    ASSERT_NE(fresh, nullptr);
    const std::string text = "0123456789 ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz";
    const uint64_t before = fresh->generation();
    std::vector<GlyphQuad> grown, settled;
    fresh->Layout(text, 72, {0, 0}, TextAnchor::UpperLeft, false, grown);
    ASSERT_NE(fresh->generation(), before) << "the layout should have grown the atlas";
    const uint64_t after = fresh->generation();
    // The second layout finds its glyphs in the grown atlas, so its uv serve as the reference. Uv
    // worked out for the smaller atlas and left as they were would differ here.
    fresh->Layout(text, 72, {0, 0}, TextAnchor::UpperLeft, false, settled);
    EXPECT_EQ(fresh->generation(), after);
    ASSERT_EQ(grown.size(), settled.size());
    for (size_t i = 0; i < grown.size(); ++i)
        EXPECT_EQ(grown[i].uv, settled[i].uv) << "glyph " << i;
}

TEST_F(FontLayout, MalformedUtf8StillLaysOut) {
    // The byte after C3 is a plain "(", and the text ends before the third byte of the last
    // sequence. Asking for at least three quads leaves open how many the broken bytes themselves
    // give.
    const auto quads =
        Lay("a\xC3\x28z\xE2\x82", {0, 0});  // a broken two-byte and a cut three-byte sequence
    EXPECT_GE(quads.size(), 3u);
    EXPECT_TRUE(Lay("", {100, 100}).empty());
    // The measured size is that of the text and not of the box, so no text gives zero even in a
    // box of 100 by 100.
    EXPECT_EQ(size, Vector2(0, 0));
}

TEST_F(FontLayout, ShrinksToFitWithoutCuttingAWord) {
    const char* word = "Resist\xC3\xAAncia";  // one word, as the health caption shows it
    std::vector<GlyphQuad> out;
    const float wide = font->Layout(word, kSize, {0, 0}, TextAnchor::UpperLeft, false, out).x;
    // At 60 % of the word's width, the size should drop from 20 to about 12. The box is two lines
    // high, so height alone would not rule out the word cut in two at full size.
    const Vector2 box(wide * 0.6f, font->LineHeight(kSize) * 2);
    struct Case {
        const char* what;
        std::string text;
        Vector2 box;
        int min, expectedAtMost, expectedAtLeast;
        bool fits;
    } cases[] = {
        // At full size the word would wrap inside itself; a smaller size keeps it whole.
        {"long word", word, box, 6, kSize * 6 / 10, kSize * 5 / 10, true},
        {"fits already", "OK", box, 6, kSize, kSize, true},
        {"words wrap first",
         "alpha beta gamma",
         {wide, font->LineHeight(kSize) * 3},
         6,
         kSize,
         kSize,
         true},
        // Not even the smallest size fits: the smallest size, reported as not fitting.
        {"floor", word, {wide * 0.1f, box.y}, 12, 12, 12, false},
        // CJK breaks between characters, which is no cut word.
        {"CJK",
         "\xE8\xAE\xBE\xE7\xBD\xAE\xE8\xAE\xBE\xE7\xBD\xAE",
         {kSize * 2.5f, font->LineHeight(kSize) * 2.2f},
         6,
         kSize,
         kSize,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // This is a font size and hides the fixture's member of the same name.
        const int size = font->FitSize(c.text, kSize, c.min, c.box, true);
        EXPECT_LE(size, c.expectedAtMost);
        EXPECT_GE(size, c.expectedAtLeast);
        EXPECT_EQ(font->Fits(c.text, size, c.box, true), c.fits);
        // One size up must not fit: a result of 11 is right only if 12 fails. At kSize the second
        // condition switches the check off, since FitSize is given that as its upper limit.
        EXPECT_EQ(font->Fits(c.text, size + 1, c.box, true) && size < kSize, false)
            << "the largest size that fits";
    }
    EXPECT_FALSE(font->Fits(word, kSize, box, true)) << "a word cut in two does not fit";
    EXPECT_FALSE(font->Fits(word, kSize, box, false)) << "nor does one that runs out of the box";
}

TEST(FontFiles, MissingOrBrokenFileIsAnErrorNotACrash) {
    EXPECT_EQ(Font::FromFile("/nonexistent/font.ttf"), nullptr);
    // This file exists but holds no font, so unlike the path above it fails on its content and not
    // on being opened.
    EXPECT_EQ(Font::FromFile("/etc/passwd"), nullptr);
    auto bold = Font::DefaultBold();
    ASSERT_NE(bold, nullptr);
    EXPECT_NE(bold, Font::Default());
}

}  // namespace
}  // namespace cs
