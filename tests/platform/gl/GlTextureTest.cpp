// Pictures and glyphs as the GL backend draws them: a picture from a file
// lets its pixels go once uploaded and still draws, with this renderer and
// the next; glyphs come out of the one-channel atlas exactly as covered.
#include <gtest/gtest.h>
#include <stb_image.h>
#include <stb_image_write.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "platform/core/Engine.h"
#include "platform/gl/GlRenderer.h"
#include "platform/io/Resources.h"
#include "platform/render/DrawList2D.h"
#include "platform/render/Font.h"
#include "platform/window/SdlWindow.h"
#include "support/XvfbDisplay.h"

namespace cs {
namespace {

namespace fs = std::filesystem;

constexpr int kWidth = 160, kHeight = 90;

// A renderer of the test's window with an engine that draws one 2D list;
// Shot() draws a frame and keeps its pixels.
class Screen2D {
public:
    explicit Screen2D(SdlWindow& window) : gl_(window) {}
    bool Start() {
        if (!gl_.Init()) return false;
        engine_.AddSubsystem(&gl_);
        engine_.scene().Registry<ScreenLayers>().Add(&list, 0);
        return true;
    }
    ~Screen2D() { engine_.scene().Registry<ScreenLayers>().Remove(&list); }
    struct Rgb {
        int r, g, b;
    };
    bool Shot() {
        const std::string path =
            (fs::temp_directory_path() / ("cs_gl_texture_" + std::to_string(getpid()) + ".png"))
                .string();
        gl_.RequestScreenshot(path);
        engine_.Step(1.0 / 60);
        int w = 0, h = 0;
        unsigned char* data = stbi_load(path.c_str(), &w, &h, nullptr, 3);
        fs::remove(path);
        if (!data || w != kWidth || h != kHeight) {
            stbi_image_free(data);
            return false;
        }
        pixels_.assign(data, data + static_cast<size_t>(w) * h * 3);
        stbi_image_free(data);
        return true;
    }
    // The colour of the last shot at screen pixel (x, y), origin bottom-left.
    Rgb At(int x, int y) const {
        const size_t i = (static_cast<size_t>(kHeight - 1 - y) * kWidth + x) * 3;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }

    DrawList2D list;

private:
    Engine engine_;
    GlRenderer gl_;
    std::vector<unsigned char> pixels_;
};

class GlTextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (!XvfbDisplay::Installed()) GTEST_SKIP() << "Xvfb is not installed";
        display_ = std::make_unique<XvfbDisplay>();
        ASSERT_TRUE(display_->running()) << display_->error();
        display_->Export();
        setenv("SDL_VIDEODRIVER", "x11", 1);
        setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
        window_ = std::make_unique<SdlWindow>(
            WindowOptions{kWidth, kHeight, false, "texture test", true});
        ASSERT_TRUE(window_->Open());
    }
    std::unique_ptr<XvfbDisplay> display_;
    std::unique_ptr<SdlWindow> window_;
};

TEST_F(GlTextureTest, APictureLetGoFromTheCpuStillDrawsWithThisRendererAndTheNext) {
    const fs::path dir = fs::temp_directory_path() / ("cs_gl_texture_" + std::to_string(getpid()));
    fs::create_directories(dir / "pics");
    const uint8_t orange[4 * 4] = {255, 128, 0, 255, 255, 128, 0, 255,
                                   255, 128, 0, 255, 255, 128, 0, 255};
    ASSERT_TRUE(stbi_write_png((dir / "pics/orange.png").string().c_str(), 2, 2, 4, orange, 8));
    const std::vector<std::string> roots = Resources::Roots();
    Resources::SetRoots({dir.string()});
    TextureRef picture = Texture::Load("pics/orange");
    Resources::SetRoots(roots);
    ASSERT_TRUE(picture);
    const long long readsBefore = Texture::fileReads();

    for (int renderer = 1; renderer <= 2; ++renderer) {
        SCOPED_TRACE("renderer " + std::to_string(renderer));
        Screen2D w(*window_);
        ASSERT_TRUE(w.Start());
        w.list.AddQuad({20, 20, 60, 40}, {0, 0, 1, 1}, Color(1, 1, 1), picture.get());
        ASSERT_TRUE(w.Shot());
        const Screen2D::Rgb inside = w.At(50, 40), outside = w.At(120, 70);
        EXPECT_NEAR(inside.r, 255, 3);
        EXPECT_NEAR(inside.g, 128, 3);
        EXPECT_NEAR(inside.b, 0, 3);
        EXPECT_LT(outside.r + outside.g + outside.b, 10);
        EXPECT_FALSE(picture->pixelsOnCpu());
        // Decoded once for each renderer it went to, and only then.
        EXPECT_EQ(Texture::fileReads(), readsBefore + renderer);
    }
    // What must be read back still can be, from the file.
    EXPECT_EQ(picture->GetPixel(1, 1), Color(1, 128 / 255.f, 0, 1));
    fs::remove_all(dir);
}

TEST_F(GlTextureTest, GlyphsDrawAsTheAtlasCoversThem) {
    std::shared_ptr<Font> font = Font::Default();
    ASSERT_TRUE(font) << "DejaVu Sans is needed (fonts-dejavu-core)";
    std::vector<GlyphQuad> quads;
    font->Layout("Hg", 40, {0, 0}, TextAnchor::UpperLeft, false, quads);
    ASSERT_EQ(quads.size(), 2u);
    const TextureRef& atlas = font->atlas();
    ASSERT_EQ(atlas->format(), TextureFormat::Alpha8);

    Screen2D w(*window_);
    ASSERT_TRUE(w.Start());
    // White glyphs over black at whole pixels, one screen pixel a texel, so
    // each pixel shows its texel's coverage as it is.
    const float left = 10, top = 70;
    for (const GlyphQuad& q : quads)
        w.list.AddQuad({left + q.box.x, top - q.box.y - q.box.height, q.box.width, q.box.height},
                       q.uv, Color(1, 1, 1), atlas.get());
    ASSERT_TRUE(w.Shot());
    int full = 0, empty = 0;
    for (const GlyphQuad& q : quads) {
        const int x0 = static_cast<int>(left + q.box.x);
        const int y0 = static_cast<int>(top - q.box.y - q.box.height);
        const int u0 = static_cast<int>(std::lround(q.uv.x * atlas->width()));
        const int v0 = static_cast<int>(std::lround(q.uv.y * atlas->height()));
        for (int j = 0; j < static_cast<int>(q.box.height); ++j)
            for (int i = 0; i < static_cast<int>(q.box.width); ++i) {
                const int covered =
                    static_cast<int>(std::lround(atlas->GetPixel(u0 + i, v0 + j).a * 255));
                const Screen2D::Rgb shown = w.At(x0 + i, y0 + j);
                ASSERT_NEAR(shown.r, covered, 3) << "glyph pixel " << i << "," << j;
                ASSERT_EQ(shown.r, shown.g);
                ASSERT_EQ(shown.g, shown.b);
                full += covered == 255;
                empty += covered == 0;
            }
    }
    EXPECT_GT(full, 50);  // both solid strokes and gaps were compared
    EXPECT_GT(empty, 50);
}

}  // namespace
}  // namespace cs
