/*
 * Exercises pictures and sprites from file to pixel: lookup by name, late decoding, release and
 * rereading, editing, and the one-channel format. Each test writes its own small PNG files into a
 * temporary directory that the fixture registers as the resource root. Failures are checked
 * through the returned null and the captured log lines, and disk access through a counter of file
 * reads.
 */
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <filesystem>
#include <fstream>

#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/render/Texture.h"

namespace cs {
namespace {

class TextureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The test's name is part of the path, so tests running side by side do not see each
        // other's files.
        dir = std::filesystem::temp_directory_path() /
              ("cs_texture_test_" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The subdirectory has to exist before a test writes to it, as neither the PNG writer nor
        // ofstream creates one.
        std::filesystem::create_directories(dir / "pics");
        Resources::SetRoots({dir.string()});
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // A 2x2 PNG: top row red, green; bottom row blue, half-transparent white.
    void WritePng(const std::string& name) {
        const uint8_t px[16] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 255, 255, 255, 128};
        // The last argument is the length of a row in bytes: 2 pixels of 4 bytes. A failed
        // assertion here leaves only this helper, not the calling test.
        ASSERT_TRUE(stbi_write_png((dir / name).string().c_str(), 2, 2, 4, px, 8));
    }
    std::filesystem::path dir;
};

TEST_F(TextureTest, MissingPictureIsNullWithOneErrorLine) {
    LogSink log;
    EXPECT_EQ(Texture::Load("pics/absent"), nullptr);
    EXPECT_EQ(Texture::Load("pics/absent"), nullptr);  // remembered, not reported again
    EXPECT_EQ(Sprite::Load("pics/absent"), nullptr);
    // Three loads, one of them through Sprite, leave a single line, so both kinds of load share
    // the memory of the failure.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_EQ(log.Lines()[0].text, "TEXTURE: pics/absent: not found");
}

TEST_F(TextureTest, UnreadableFileIsNullWithOneErrorLine) {
    std::ofstream(dir / "pics/broken.png") << "not a png";
    LogSink log;
    EXPECT_EQ(Texture::Load("pics/broken"), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains("broken.png: cannot read"));
}

TEST_F(TextureTest, LoadsPngOnceWithRowsFromTheBottom) {
    WritePng("pics/quad.png");
    TextureRef t = Texture::Load("pics/quad");
    ASSERT_TRUE(t);
    EXPECT_EQ(t, Texture::Load("pics/quad"));
    EXPECT_EQ(t->name(), "pics/quad");
    EXPECT_EQ(t->width(), 2);
    EXPECT_EQ(t->height(), 2);
    // The file stores its top row first, while y counts from the bottom, so the top row of a
    // picture two pixels high is y = 1.
    EXPECT_EQ(t->GetPixel(0, 1), Color(1, 0, 0, 1));  // top-left of the picture
    EXPECT_EQ(t->GetPixel(1, 1), Color(0, 1, 0, 1));
    EXPECT_EQ(t->GetPixel(0, 0), Color(0, 0, 1, 1));
    EXPECT_NEAR(t->GetPixel(1, 0).a, 128 / 255.f, 1e-6f);

    SpriteRef s = Sprite::Load("pics/quad");
    ASSERT_TRUE(s);
    EXPECT_EQ(s, Sprite::Load("pics/quad"));
    EXPECT_EQ(s->texture, t);
    EXPECT_EQ(s->rect, (Rect{0, 0, 2, 2}));
    // Two pixels make 0.02 units, which is 100 pixels to the unit.
    EXPECT_EQ(s->sizeInUnits(), Vector2(0.02f, 0.02f));
}

TEST_F(TextureTest, PicturesAreDecodedOnFirstUseOnceAndReadAgainAfterRelease) {
    WritePng("pics/lazy.png");
    // The counter is static and earlier tests may have raised it, so only differences from this
    // value are compared.
    const long long reads = Texture::fileReads();
    TextureRef t = Texture::Load("pics/lazy");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 2);  // the size is known before the pixels
    EXPECT_FALSE(t->pixelsOnCpu());
    EXPECT_EQ(Texture::fileReads(), reads);

    EXPECT_EQ(t->GetPixel(0, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(t->GetPixel(1, 1), Color(0, 1, 0, 1));
    EXPECT_EQ(Texture::fileReads(), reads + 1);
    // Read once: a changed file does not reach the picture already decoded.
    const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                               255, 255, 255, 255, 255, 255, 255, 255};
    // Overwriting the file with white shows where pixels come from: red means the decoded copy,
    // white a fresh read of the file.
    ASSERT_TRUE(stbi_write_png((dir / "pics/lazy.png").string().c_str(), 2, 2, 4, white, 8));
    EXPECT_EQ(t->GetPixel(0, 1), Color(1, 0, 0, 1));
    EXPECT_EQ(Texture::fileReads(), reads + 1);

    // Released once on the GPU, read back from the file when asked for again.
    EXPECT_TRUE(t->ReleasePixels());
    EXPECT_FALSE(t->pixelsOnCpu());
    EXPECT_EQ(t->GetPixel(0, 1), Color(1, 1, 1, 1));
    EXPECT_EQ(Texture::fileReads(), reads + 2);
}

TEST_F(TextureTest, PicturesMadeInCodeAndEditedOnesKeepTheirPixels) {
    Texture made(1, 1, {10, 20, 30, 255});
    // There is no file to read these pixels back from, so the release is refused.
    EXPECT_FALSE(made.ReleasePixels());
    EXPECT_TRUE(made.pixelsOnCpu());
    EXPECT_EQ(made.pixels()[1], 20);

    WritePng("pics/edited.png");
    TextureRef edited = Texture::Load("pics/edited");
    ASSERT_TRUE(edited);
    edited->EditPixels()[0] = 7;  // no longer what the file holds
    EXPECT_FALSE(edited->ReleasePixels());
    EXPECT_EQ(edited->pixels()[0], 7);
}

TEST_F(TextureTest, OneChannelPicturesReadAsWhiteWithThatAlpha) {
    Texture atlas(2, 1, {0, 128}, TextureFormat::Alpha8);
    EXPECT_EQ(atlas.bytesPerPixel(), 1);
    EXPECT_EQ(atlas.pixels().size(), 2u);
    EXPECT_EQ(atlas.GetPixel(0, 0), Color(1, 1, 1, 0));
    EXPECT_NEAR(atlas.GetPixel(1, 0).a, 128 / 255.f, 1e-6f);
    LogSink log;
    atlas.SetPixels({1, 2, 3, 4, 5, 6, 7, 8});  // four bytes a pixel is the wrong size here
    EXPECT_TRUE(log.Contains("expected 2"));
}

TEST_F(TextureTest, SetPixelsChangesVersionAndRejectsWrongSize) {
    Texture t(1, 1, {0, 0, 0, 255});
    const uint64_t v = t.version();
    t.SetPixels({255, 255, 255, 255});
    EXPECT_GT(t.version(), v);
    EXPECT_EQ(t.GetPixel(0, 0), Color(1, 1, 1, 1));
    LogSink log;
    // A 1x1 picture needs 4 bytes. The three given here are refused, and the white set before must
    // survive.
    t.SetPixels({1, 2, 3});
    EXPECT_EQ(t.GetPixel(0, 0), Color(1, 1, 1, 1));
    EXPECT_TRUE(log.Contains("expected 4"));
}

TEST_F(TextureTest, SolidIsOnePixelSharedPerColour) {
    TextureRef red = Texture::Solid(Color(1, 0, 0, 1));
    EXPECT_EQ(red->width(), 1);
    EXPECT_EQ(red->GetPixel(0, 0), Color(1, 0, 0, 1));
    // Equal colours return the same texture, so callers must not edit it for their own use.
    EXPECT_EQ(red, Texture::Solid(Color(1, 0, 0, 1)));
    EXPECT_NE(red, Texture::Solid(Color(0, 1, 0, 1)));
}

}  // namespace
}  // namespace cs
