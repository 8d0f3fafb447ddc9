// The pictures and sounds written at build time: they exist, decode, have the
// sizes and transparency the screens expect, and sound clean.
#include <gtest/gtest.h>
#include <stb_image.h>

// The decoder the game reads Ogg with; its body is compiled into libstb.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string Resource(const std::string& path, const char* ext) {
    return std::string(CURBSIDE_GENERATED_DIR) + "/resources/" + path + ext;
}

// Rows follow one another without padding, four bytes to a pixel. An empty rgba means that the
// file could not be read.
struct Picture {
    int width = 0, height = 0, channelsInFile = 0;
    std::vector<uint8_t> rgba;
    // For a picture 160 wide, the point (80, 85) is pixel 85 * 160 + 80 = 13680, and its alpha is
    // byte 13680 * 4 + 3 = 54723. Coordinates are not checked against the size.
    int Alpha(int x, int y) const { return rgba[(static_cast<size_t>(y) * width + x) * 4 + 3]; }
    // Packs the four channels into one number so that two pixels compare in one step. The byte
    // order depends on the machine, so the value is good for equality only.
    uint32_t Pixel(int x, int y) const {
        uint32_t v;
        std::memcpy(&v, &rgba[(static_cast<size_t>(y) * width + x) * 4], 4);
        return v;
    }
};

Picture LoadPicture(const std::string& path) {
    Picture p;
    const std::string file = Resource(path, ".png");
    int w, h, n;
    if (!stbi_info(file.c_str(), &w, &h, &n)) return p;
    // Asking for 4 channels makes the buffer RGBA whatever the file holds, while n still reports
    // the file's own count, which the size test checks. The unique_ptr frees the buffer on each
    // return.
    std::unique_ptr<uint8_t, void (*)(void*)> data(stbi_load(file.c_str(), &w, &h, &n, 4),
                                                   stbi_image_free);
    if (!data) return p;
    p.width = w, p.height = h, p.channelsInFile = n;
    p.rgba.assign(data.get(), data.get() + static_cast<size_t>(w) * h * 4);
    return p;
}

struct Sound {
    std::string error;
    int rate = 0;
    std::vector<float> samples;  // -1 ... 1
};

// Builds a little-endian number from its last byte down: the bytes 0x22 0x56 give 0x56, then
// 0x5622 = 22050. The cast to uint8_t keeps bytes above 127 from being sign-extended. The caller
// must make sure that the bytes lie inside b.
uint32_t Le(const std::string& b, size_t at, int bytes) {
    uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(b[at + i]);
    return v;
}

// Reads a mono Ogg Vorbis stream the way the game does.
Sound LoadOgg(const std::string& path) {
    Sound s;
    int channels = 0;
    short* data = nullptr;
    const int frames =
        stb_vorbis_decode_filename(Resource(path, ".ogg").c_str(), &channels, &s.rate, &data);
    if (frames <= 0 || !data) {
        s.error = "missing or not a readable Ogg Vorbis stream";
    } else if (channels != 1) {
        s.error = "not mono";
    } else {
        for (int i = 0; i < frames; ++i) s.samples.push_back(data[i] / 32768.f);
    }
    std::free(data);
    return s;
}

// Reads a 16-bit PCM mono WAV, walking its chunks; any other form is an error.
Sound LoadWav(const std::string& path) {
    Sound s;
    std::ifstream f(Resource(path, ".wav"), std::ios::binary);
    const std::string b((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    if (b.size() < 12 || b.compare(0, 4, "RIFF") != 0 || b.compare(8, 4, "WAVE") != 0) {
        s.error = "not a RIFF/WAVE file";
        return s;
    }
    if (Le(b, 4, 4) + 8 != b.size()) s.error = "RIFF size does not match the file";
    bool format = false;
    for (size_t at = 12; at + 8 <= b.size();) {
        const std::string id = b.substr(at, 4);
        const uint32_t size = Le(b, at + 4, 4);
        if (at + 8 + size > b.size()) {
            s.error = "chunk " + id + " runs past the end";
            return s;
        }
        if (id == "fmt ") {
            if (Le(b, at + 8, 2) != 1 || Le(b, at + 10, 2) != 1 || Le(b, at + 22, 2) != 16) {
                s.error = "not 16-bit PCM mono";
                return s;
            }
            s.rate = static_cast<int>(Le(b, at + 12, 4));
            format = true;
        } else if (id == "data") {
            for (size_t i = 0; i + 1 < size; i += 2)
                s.samples.push_back(static_cast<int16_t>(Le(b, at + 8 + i, 2)) / 32768.f);
        }
        at += 8 + size + (size & 1);
    }
    if (!format) s.error = "no fmt chunk";
    return s;
}

struct PictureCase {
    const char* path;
    int width, height;
};

const PictureCase kPictures[] = {
    {"ui/button_green", 160, 160},
    {"ui/button_blue", 160, 160},
    {"ui/button_orange", 160, 160},
    {"ui/button_red", 160, 160},
    {"ui/button_grey", 160, 160},
    {"ui/panel_dark", 160, 160},
    {"ui/panel_light", 160, 160},
    {"ui/star_full", 160, 160},
    {"ui/star_empty", 160, 160},
    {"ui/lock", 128, 128},
    {"ui/arrow", 192, 192},
    {"ui/pedal_gas", 144, 256},
    {"ui/pedal_brake", 208, 256},
    {"ui/steer_left", 192, 192},
    {"ui/steer_right", 192, 192},
    {"ui/pause", 128, 128},
    {"ui/sound_on", 128, 128},
    {"ui/sound_off", 128, 128},
    {"ui/music_on", 128, 128},
    {"ui/music_off", 128, 128},
    {"ui/coin", 128, 128},
    {"ui/close", 128, 128},
    {"ui/car_icon", 128, 128},
    {"ui/progress_ring", 256, 256},
    {"ui/white", 4, 4},
    {"ui/bolt", 128, 128},
    {"ui/level_open", 160, 160},
    {"ui/level_locked", 160, 160},
    {"banner/banner", 640, 100},
    {"textures/asphalt", 512, 512},
    {"textures/concrete", 256, 256},
    {"textures/kerb", 256, 128},
    {"textures/grass", 256, 256},
    {"textures/line_paint", 128, 128},
};

TEST(GeneratedPictures, DecodeAsRgbaAtTheirSizes) {
    for (const PictureCase& c : kPictures) {
        SCOPED_TRACE(c.path);
        const Picture p = LoadPicture(c.path);
        // Ends the whole test at the first unreadable picture, whereas wrong sizes are reported
        // for each picture in turn.
        ASSERT_FALSE(p.rgba.empty()) << "missing or unreadable";
        EXPECT_EQ(p.channelsInFile, 4);
        EXPECT_EQ(p.width, c.width);
        EXPECT_EQ(p.height, c.height);
    }
}

struct ShapeCase {
    const char* path;
    int probeX, probeY;      // a point well inside the shape
    int minAlpha, maxAlpha;  // its alpha
};

// Shapes on a clear ground: corners see through, the body is as solid as
// intended (the dark panel lets the scene show through), and edges are
// anti-aliased rather than stair-stepped.
TEST(GeneratedPictures, ShapesHaveClearCornersSolidBodiesAndSoftEdges) {
    // A range of 255 to 255 demands a fully opaque body. The empty star and the dark panel must be
    // see-through at the probe, so their upper limit is 240.
    const ShapeCase cases[] = {
        {"ui/star_full", 80, 85, 255, 255},  {"ui/star_empty", 80, 85, 150, 240},
        {"ui/coin", 64, 62, 255, 255},       {"ui/lock", 64, 84, 255, 255},
        {"ui/arrow", 96, 120, 255, 255},     {"ui/pause", 46, 64, 255, 255},
        {"ui/close", 64, 64, 255, 255},      {"ui/button_green", 80, 80, 255, 255},
        {"ui/panel_dark", 80, 80, 200, 240}, {"ui/panel_light", 80, 80, 255, 255},
        {"ui/steer_left", 96, 96, 255, 255}, {"ui/pedal_gas", 72, 128, 255, 255},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.path);
        const Picture p = LoadPicture(c.path);
        ASSERT_FALSE(p.rgba.empty());
        const int w = p.width - 1, h = p.height - 1;
        // Alpha is never negative, so the sum is zero only if all four corners are fully clear.
        EXPECT_EQ(p.Alpha(0, 0) + p.Alpha(w, 0) + p.Alpha(0, h) + p.Alpha(w, h), 0);
        EXPECT_GE(p.Alpha(c.probeX, c.probeY), c.minAlpha);
        EXPECT_LE(p.Alpha(c.probeX, c.probeY), c.maxAlpha);
        size_t partial = 0;
        // Starts at byte 3 and steps by 4 to visit alpha alone, counting pixels that are neither
        // clear nor solid. A 160 by 160 picture needs more than 320 of them.
        for (size_t i = 3; i < p.rgba.size(); i += 4) partial += p.rgba[i] > 0 && p.rgba[i] < 255;
        EXPECT_GT(partial, static_cast<size_t>(p.width + p.height)) << "edges are not anti-aliased";
    }
}

// The hit flash's glow, nine-sliced over the whole screen: solid at the
// screen's edge, gone before the middle, which stays clear to drive by.
TEST(GeneratedPictures, TheHitGlowHugsTheEdgeAndLeavesTheMiddleClear) {
    const Picture p = LoadPicture("ui/hit_edge");
    ASSERT_FALSE(p.rgba.empty()) << "missing or unreadable";
    EXPECT_EQ(p.width, 192);
    EXPECT_EQ(p.height, 192);
    EXPECT_GT(p.Alpha(0, 96), 240);
    EXPECT_GT(p.Alpha(96, 191), 240);
    EXPECT_LT(p.Alpha(48, 96), p.Alpha(16, 96)) << "fading inwards";
    EXPECT_EQ(p.Alpha(95, 96), 0);
    EXPECT_EQ(p.Alpha(96, 95), 0);
}

// Stretching a nine-slice picture repeats its middle row and column, so
// both must be flat: one colour along each row and down each column.
TEST(GeneratedPictures, NineSliceMiddlesAreFlat) {
    const std::pair<const char*, int> cases[] = {
        {"ui/button_green", 56},
        {"ui/button_grey", 56},
        {"ui/panel_dark", 56},
        {"ui/panel_light", 56},
    };
    for (const auto& [path, border] : cases) {
        SCOPED_TRACE(path);
        const Picture p = LoadPicture(path);
        ASSERT_FALSE(p.rgba.empty());
        int rowBreaks = 0, columnBreaks = 0;
        for (int y = 0; y < p.height; ++y)
            for (int x = border; x < p.width - border; ++x)
                rowBreaks += p.Pixel(x, y) != p.Pixel(border, y);
        for (int x = 0; x < p.width; ++x)
            for (int y = border; y < p.height - border; ++y)
                columnBreaks += p.Pixel(x, y) != p.Pixel(x, border);
        EXPECT_EQ(rowBreaks, 0);
        EXPECT_EQ(columnBreaks, 0);
    }
}

// Walks count pixels from (x0, y0) by (stepX, stepY) and compares each with its neighbour at (dx,
// dy). Returns the mean per pixel of the red, green and blue differences added together, so a
// pixel that differs by 2, 3 and 1 contributes 6.
double MeanStep(const Picture& p, int x0, int y0, int dx, int dy, int count, int stepX, int stepY) {
    double sum = 0;
    for (int i = 0; i < count; ++i) {
        const int ax = x0 + i * stepX, ay = y0 + i * stepY;
        // Wraps the neighbour to the opposite edge: in a picture 512 wide, column 511 plus 1
        // becomes column 0. Adding the size first allows a step of -1 as well.
        const int bx = (ax + dx + p.width) % p.width, by = (ay + dy + p.height) % p.height;
        for (int c = 0; c < 3; ++c)
            sum += std::abs(p.rgba[(static_cast<size_t>(ay) * p.width + ax) * 4 + c] -
                            p.rgba[(static_cast<size_t>(by) * p.width + bx) * 4 + c]);
    }
    return sum / count;
}

// A ground texture repeats across the whole lot: it is opaque, and stepping
// across its wrap-around edge changes the colour no more than stepping
// between two neighbouring columns or rows inside it.
TEST(GeneratedPictures, GroundTexturesAreOpaqueAndTileWithoutSeams) {
    for (const char* path :
         {"textures/asphalt", "textures/concrete", "textures/kerb", "textures/grass"}) {
        SCOPED_TRACE(path);
        const Picture p = LoadPicture(path);
        ASSERT_FALSE(p.rgba.empty());
        // An ASSERT, so that one see-through pixel does not print a failure for each of the
        // others.
        for (size_t i = 3; i < p.rgba.size(); i += 4) ASSERT_EQ(p.rgba[i], 255);
        const int w = p.width, h = p.height;
        // Compares the last column with the first over the full height, which is what meets when
        // two tiles lie side by side.
        const double seamX = MeanStep(p, w - 1, 0, 1, 0, h, 0, 1);
        // The mean of two inner columns, 170 and 102 in a picture 512 wide, so that one unusual
        // column does not set the limit alone.
        const double insideX =
            (MeanStep(p, w / 3, 0, 1, 0, h, 0, 1) + MeanStep(p, w / 5, 0, 1, 0, h, 0, 1)) / 2;
        const double seamY = MeanStep(p, 0, h - 1, 0, 1, w, 1, 0);
        const double insideY =
            (MeanStep(p, 0, h / 3, 0, 1, w, 1, 0) + MeanStep(p, 0, h / 5, 0, 1, w, 1, 0)) / 2;
        // With an inner step of 10, the seam must stay below 15. The comparison is strict, so a
        // picture of one flat colour fails, as 0 is not less than 0.
        EXPECT_LT(seamX, 1.5 * insideX);
        EXPECT_LT(seamY, 1.5 * insideY);
    }
}

struct SoundCase {
    const char* path;
    int rate;
    float minSeconds, maxSeconds;
    bool loop;
    bool compressed;  // Ogg Vorbis, else 16-bit PCM WAV
};

const SoundCase kSounds[] = {
    {"sounds/engine_loop", 22050, 1.f, 2.f, true, false},
    {"sounds/hit", 44100, 0.2f, 1.f, false, true},
    {"sounds/target", 44100, 0.3f, 1.5f, false, true},
    {"sounds/win", 22050, 1.5f, 3.f, false, true},
    {"sounds/lose", 22050, 1.5f, 3.f, false, true},
    {"sounds/money_loop", 44100, 0.2f, 1.f, true, false},
    {"sounds/click", 44100, 0.02f, 0.15f, false, false},
    {"sounds/music_menu", 22050, 15.f, 30.f, true, true},
    {"sounds/tyre_squeal", 44100, 0.5f, 2.f, true, false},
    {"sounds/scrape", 44100, 0.5f, 2.f, true, false},
    {"sounds/bump", 44100, 0.1f, 0.6f, false, false},
};

Sound LoadSound(const SoundCase& c) {
    return c.compressed ? LoadOgg(c.path) : LoadWav(c.path);
}

TEST(GeneratedSounds, AreMonoOfTheirLength) {
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.path);
        const Sound s = LoadSound(c);
        ASSERT_EQ(s.error, "");
        EXPECT_EQ(s.rate, c.rate);
        const float seconds = static_cast<float>(s.samples.size()) / c.rate;
        EXPECT_GE(seconds, c.minSeconds);
        EXPECT_LE(seconds, c.maxSeconds);
    }
}

// Loud enough to hear, with headroom below full scale; loops meet themselves
// at the seam and one-shots start and stop at rest, so neither clicks.
TEST(GeneratedSounds, AreAudibleUnclippedAndClickFree) {
    for (const SoundCase& c : kSounds) {
        SCOPED_TRACE(c.path);
        const Sound s = LoadSound(c);
        ASSERT_GT(s.samples.size(), 2u);
        const std::vector<float>& x = s.samples;
        float peak = 0;
        double energy = 0;
        std::vector<float> steps;
        for (size_t i = 0; i < x.size(); ++i) {
            peak = std::max(peak, std::fabs(x[i]));
            energy += x[i] * x[i];
            if (i > 0) steps.push_back(std::fabs(x[i] - x[i - 1]));
        }
        EXPECT_GT(peak, 0.25f);
        EXPECT_LT(peak, 0.98f);
        EXPECT_GT(std::sqrt(energy / x.size()), 0.03);
        if (c.loop) {
            std::nth_element(steps.begin(), steps.begin() + steps.size() * 99 / 100, steps.end());
            const float seam = std::fabs(x.front() - x.back());
            EXPECT_LT(seam, 0.03f);
            EXPECT_LE(seam, steps[steps.size() * 99 / 100])
                << "the seam jumps more than the sound itself";
        } else {
            EXPECT_LT(std::fabs(x.front()), 0.01f);
            EXPECT_LT(std::fabs(x.back()), 0.002f);
        }
    }
}

// The compressed sounds decode to exactly as many samples as were written
// (the music's eight bars keep their tempo round the loop, and a tune is not
// padded with silence) and as loud as their PCM source, within what Vorbis
// changes.
TEST(GeneratedSounds, CompressedOnesKeepTheirLengthAndLevel) {
    struct Case {
        const char* path;
        size_t frames;
        double rms;  // of the PCM the generator encoded
    };
    const Case cases[] = {
        {"sounds/hit", 30870, 0.201},          // 0.7 s at 44.1 kHz
        {"sounds/target", 48510, 0.379},       // 1.1 s at 44.1 kHz
        {"sounds/win", 50715, 0.402},          // 2.3 s at 22.05 kHz
        {"sounds/lose", 52920, 0.452},         // 2.4 s at 22.05 kHz
        {"sounds/music_menu", 423360, 0.248},  // eight bars at 100 a minute, 22.05 kHz
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const Sound s = LoadOgg(c.path);
        ASSERT_EQ(s.error, "");
        EXPECT_EQ(s.samples.size(), c.frames);
        double energy = 0;
        for (float x : s.samples) energy += x * x;
        EXPECT_NEAR(std::sqrt(energy / s.samples.size()), c.rms, 0.05 * c.rms);
    }
}

// What the build adds to the installed game stays a small share of its budget.
TEST(GeneratedContent, StaysUnderThreeMebibytes) {
    uintmax_t total = 0;
    // A missing directory makes the iterator throw, which fails the test.
    for (const auto& e :
         fs::recursive_directory_iterator(std::string(CURBSIDE_GENERATED_DIR) + "/resources"))
        if (e.is_regular_file()) total += e.file_size();
    // An empty directory would pass the upper limit, so at least one byte must be there.
    EXPECT_GT(total, 0u);
    EXPECT_LT(total, 3u * 1024 * 1024);
}

}  // namespace
