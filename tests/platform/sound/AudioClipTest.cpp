/*
 * Checks that sound files become clips with the right format and samples, and that bad ones give
 * null and a log line naming the file. Wav builds the bytes of a test file in memory, and
 * AudioClip::Decode reads them directly. ClipResourcesTest writes such files to a temporary
 * directory and makes it the resource root, so that AudioClip::Load, the field codec and a whole
 * scene can find clips by path. The log sink in the base fixture is shared by the tests' checks
 * and has to be cleared before lines are counted again.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/io/Resources.h"
#include "platform/serialize/FieldCodec.h"
#include "platform/serialize/SceneLoader.h"
#include "platform/sound/AudioClip.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/SoundComponents.h"
#include "platform/sound/SoundSystem.h"

namespace cs {
namespace {

// A RIFF/WAVE file built field by field, so each broken case changes one thing.
struct Wav {
    // Tag 1 means PCM in a WAVE file.
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    uint16_t blockAlign = 0;  // 0: worked out from channels and bits
    // 400 bytes make 200 frames of 16-bit mono, 100 of 16-bit stereo or 400 of 8-bit mono.
    std::string samples = std::string(400, '\x10');
    std::string extraChunk;  // placed between "fmt " and "data"

    // Chunk sizes are taken from the strings themselves, so changing samples or a header field
    // still gives a file whose lengths agree. Cases that need a wrong length cut the finished
    // bytes instead.
    std::string Bytes() const {
        // WAVE numbers are little-endian, so the low byte goes first: 0x1234 becomes 34 12.
        auto u16 = [](uint16_t v) { return std::string{char(v & 0xff), char(v >> 8)}; };
        auto u32 = [&](uint32_t v) { return u16(v & 0xffff) + u16(v >> 16); };
        // 16-bit stereo gives 2 * 16 / 8 = 4 bytes per frame.
        uint16_t align = blockAlign ? blockAlign : uint16_t(channels * bits / 8);
        std::string fmt =
            u16(format) + u16(channels) + u32(rate) + u32(rate * align) + u16(align) + u16(bits);
        // The parentheses are needed: without them "WAVE" + "fmt " would try to add two string
        // literals, which does not compile.
        std::string body = "WAVE" + ("fmt " + u32(fmt.size()) + fmt) + extraChunk + "data" +
                           u32(samples.size()) + samples;
        // The RIFF size counts what follows it, "WAVE" included. For the default file that is 4 +
        // 24 + 408 = 436, and the whole file has 444 bytes.
        return "RIFF" + u32(body.size()) + body;
    }
};

// A file that cannot be opened gives an empty string rather than an error, so the caller has to
// check for that.
std::string Slurp(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class AudioClipTest : public ::testing::Test {
protected:
    // Many tests provoke errors on purpose; the echo is off so that they reach the sink without
    // filling the test output. The setting is global, hence the reset in TearDown.
    void SetUp() override { Log::SetEchoToStderr(false); }
    void TearDown() override { Log::SetEchoToStderr(true); }
    LogSink log;
};

TEST_F(AudioClipTest, GoodWavFilesGiveTheirFormatAndLength) {
    struct Case {
        const char* what;
        Wav wav;
        int channels;
        int frequency;
        int64_t frames;
    };
    Wav stereo;
    stereo.channels = 2;
    stereo.rate = 44100;
    Wav eightBit;
    eightBit.bits = 8;
    eightBit.rate = 11025;
    Wav withList;
    // The chunk's size field says 3, but it takes up 4 bytes after its header. A reader that steps
    // on by 3 lands on the padding byte and misses the "data" chunk.
    withList.extraChunk =
        std::string("LIST") + char(3) + std::string(3, '\0') + "abc" + '\0';  // odd size, padded
    const Case cases[] = {
        {"16-bit mono", Wav{}, 1, 22050, 200},
        {"16-bit stereo", stereo, 2, 44100, 100},
        {"8-bit mono", eightBit, 1, 11025, 400},
        {"odd-sized chunk before the data", withList, 1, 22050, 200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioClipRef clip = AudioClip::Decode(c.wav.Bytes(), "good.wav");
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->channels(), c.channels);
        EXPECT_EQ(clip->frequency(), c.frequency);
        EXPECT_EQ(clip->frames(), c.frames);
        EXPECT_FLOAT_EQ(clip->length(), float(c.frames) / c.frequency);
    }
    // Looked at once after the loop: none of the good files may leave even a warning.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(AudioClipTest, SampleValuesAreScaledTo16Bits) {
    Wav eightBit;
    eightBit.bits = 8;
    // 8-bit samples are unsigned with silence at 128, so a value v becomes (v - 128) * 256: 0
    // gives -32768, 128 gives 0 and 255 gives 127 * 256 = 32512.
    eightBit.samples = std::string{char(0), char(128), char(255)};
    AudioClipRef clip = AudioClip::Decode(eightBit.Bytes(), "eight.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), (std::vector<int16_t>{-32768, 0, 32512}));

    Wav sixteen;
    // Two little-endian samples: 34 12 is 0x1234, and ff ff is -1 because 16-bit samples are
    // signed.
    sixteen.samples = std::string{char(0x34), char(0x12), char(0xff), char(0xff)};
    clip = AudioClip::Decode(sixteen.Bytes(), "sixteen.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->samples(), (std::vector<int16_t>{0x1234, -1}));
}

TEST_F(AudioClipTest, BrokenWavFilesGiveNullAndOneLineNamingTheFile) {
    struct Case {
        const char* what;
        std::string bytes;
        const char* reason;
    };
    std::string good = Wav{}.Bytes();
    Wav zeroChannels;
    zeroChannels.channels = 0;
    Wav sixChannels;
    sixChannels.channels = 6;
    Wav bits24;
    bits24.bits = 24;
    Wav zeroRate;
    zeroRate.rate = 0;
    Wav badAlign;
    // 16-bit mono needs 2 bytes per frame, so 3 contradicts the other fields.
    badAlign.blockAlign = 3;
    Wav compressed;
    // Tag 3 stands for floating-point samples in a WAVE file; only the tag changes here, the
    // sample bytes stay as they were.
    compressed.format = 3;
    Wav noSamples;
    noSamples.samples.clear();
    std::string wrongMagic = good;
    std::memcpy(wrongMagic.data(), "RIFX", 4);
    std::string notWave = good;
    // Offset 8 is the form type, after "RIFF" and the 4-byte size. Copying exactly 4 bytes leaves
    // out the literal's terminating zero.
    std::memcpy(notWave.data() + 8, "AVI ", 4);
    // 12 bytes of RIFF header, 8 of chunk header and 16 of format fields: the file ends just
    // before "data".
    std::string noData = good.substr(0, 12 + 8 + 16);
    // Cutting 10 bytes leaves 390 of the 400 samples bytes the data chunk promises. Keeping 20
    // stops right after the header of the format chunk, before its first field.
    const Case cases[] = {
        {"truncated data", good.substr(0, good.size() - 10), "truncated data"},
        {"truncated header", good.substr(0, 20), "truncated format chunk"},
        {"empty file", "", "not a RIFF/WAVE file"},
        {"wrong magic", wrongMagic, "not a RIFF/WAVE file"},
        {"not WAVE", notWave, "not a RIFF/WAVE file"},
        {"zero channels", zeroChannels.Bytes(), "zero channels"},
        {"six channels", sixChannels.Bytes(), "6 channels"},
        {"24 bits", bits24.Bytes(), "24 bits per sample"},
        {"zero rate", zeroRate.Bytes(), "zero sample rate"},
        {"block size", badAlign.Bytes(), "block size"},
        {"not PCM", compressed.Bytes(), "not PCM"},
        {"no samples", noSamples.Bytes(), "no samples"},
        {"no data chunk", noData, "no data chunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this, lines from the case before would count towards the single line expected
        // below.
        log.Clear();
        EXPECT_FALSE(AudioClip::Decode(c.bytes, "sounds/broken.wav"));
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
        EXPECT_NE(log.Lines()[0].text.find("SOUND: sounds/broken.wav: "), std::string::npos)
            << log.Lines()[0].text;
        EXPECT_NE(log.Lines()[0].text.find(c.reason), std::string::npos) << log.Lines()[0].text;
    }
}

TEST_F(AudioClipTest, OggVorbisDecodesAndBrokenOggIsRefused) {
    std::string ogg = Slurp(std::string(CURBSIDE_SOUND_TEST_DATA) + "/tone.ogg");
    // Stops here if the test file could not be read, so that a wrong path does not look like a
    // decoder failure.
    ASSERT_FALSE(ogg.empty());
    AudioClipRef clip = AudioClip::Decode(ogg, "tone.ogg");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_NEAR(clip->length(), 0.25f, 0.01f);

    EXPECT_FALSE(AudioClip::Decode(ogg.substr(0, 200), "cut.ogg"));
    EXPECT_TRUE(log.Contains("SOUND: cut.ogg: "));
}

class ClipResourcesTest : public AudioClipTest {
protected:
    void SetUp() override {
        AudioClipTest::SetUp();
        // The process id keeps test processes that run side by side from writing to, or removing,
        // each other's directory.
        dir = std::filesystem::temp_directory_path() /
              ("curbside-sound-" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "sounds");
        // The unnamed stream is destroyed at the end of the statement, which flushes and closes
        // the file before a test loads it.
        std::ofstream(dir / "sounds/beep.wav", std::ios::binary) << Wav{}.Bytes();
        std::ofstream(dir / "sounds/bad.wav", std::ios::binary) << "RIFF";
        Resources::SetRoots({dir.string()});
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        AudioClipTest::TearDown();
    }
    std::filesystem::path dir;
};

TEST_F(ClipResourcesTest, LoadFindsTheFileAndSharesOneClip) {
    // The path has no extension: the loader finds beep.wav by itself, and the clip keeps the name
    // it was asked for.
    AudioClipRef a = AudioClip::Load("sounds/beep");
    ASSERT_TRUE(a);
    EXPECT_EQ(a->name(), "sounds/beep");
    EXPECT_EQ(AudioClip::Load("sounds/beep"), a);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(ClipResourcesTest, MissingOrBrokenResourcesGiveNullAndOneLine) {
    EXPECT_FALSE(AudioClip::Load("sounds/nothing"));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_NE(log.Lines()[0].text.find("sounds/nothing"), std::string::npos);
    log.Clear();
    EXPECT_FALSE(AudioClip::Load("sounds/bad"));
    ASSERT_EQ(log.Lines().size(), 1u);
    // For a broken file the message names the file that was found, extension included; for a
    // missing one above there is only the requested path to name.
    EXPECT_NE(log.Lines()[0].text.find("bad.wav"), std::string::npos);
}

// The least a codec needs as context: object references are dropped without calling back, and a
// template is null. The file name is returned by reference, so it has to live in a member.
struct NoReferences : ReadContext {
    void ResolveObject(const std::string&, std::function<void(GameObject&)>) override {}
    TemplateRef LoadTemplate(const std::string&) override { return nullptr; }
    const std::string& fileName() const override { return name; }
    std::string name = "test.json";
};

TEST_F(ClipResourcesTest, SceneFieldsNameClipsByPath) {
    NoReferences ctx;
    AudioClipRef clip;
    FieldCodec<AudioClipRef>::Read(nlohmann::json("sounds/beep"), clip, ctx);
    EXPECT_TRUE(clip);
    // The clip is still set from the read above, so this shows that null clears the field instead
    // of leaving it alone.
    FieldCodec<AudioClipRef>::Read(nlohmann::json(nullptr), clip, ctx);
    EXPECT_FALSE(clip);
    // Load answers a missing clip with null, but a scene field that names one is an error and
    // throws.
    EXPECT_THROW(FieldCodec<AudioClipRef>::Read(nlohmann::json("sounds/nothing"), clip, ctx),
                 FieldError);
    EXPECT_THROW(FieldCodec<AudioClipRef>::Read(nlohmann::json(3), clip, ctx), FieldError);
}

TEST_F(ClipResourcesTest, ScenesSetUpSourcesThatPlayOnAwake) {
    RegisterSoundComponents();
    Engine engine;
    SoundSystem sound(SoundOptions{.silent = true});
    engine.AddSubsystem(&sound);
    // Preparing only reads and checks the text; the objects come into being when the builder is
    // called with a scene.
    auto builder = PrepareSceneText(R"({"objects": [{"name": "Jingle", "components": [
        {"type": "AudioSource", "clip": "sounds/beep", "volume": 0.5, "pitch": 1.5, "loop": true,
         "spatialBlend": 1, "minDistance": 2, "maxDistance": 50}]}]})",
                                    "jingle.json");
    ASSERT_TRUE(builder);
    (*builder)(engine.scene());
    auto* s = engine.scene().FindObjectOfType<AudioSource>();
    ASSERT_TRUE(s);
    EXPECT_EQ(s->clip, AudioClip::Load("sounds/beep"));
    EXPECT_EQ(s->volume, 0.5f);
    EXPECT_EQ(s->pitch, 1.5f);
    EXPECT_TRUE(s->loop);
    EXPECT_EQ(s->spatialBlend, 1.f);
    EXPECT_EQ(s->minDistance, 2.f);
    EXPECT_EQ(s->maxDistance, 50.f);
    // Neither the scene text nor the test starts the source, so it must have begun to play on
    // waking.
    EXPECT_TRUE(s->isPlaying());

    log.Clear();
    // A bad clip path already fails while preparing: there is no builder, and so no half-built
    // scene.
    EXPECT_FALSE(PrepareSceneText(R"({"objects": [{"name": "Jingle", "components": [
        {"type": "AudioSource", "clip": "sounds/nothing"}]}]})",
                                  "broken.json"));
    EXPECT_TRUE(log.Contains("broken.json"));
    EXPECT_TRUE(log.Contains("field 'clip'"));
}

}  // namespace
}  // namespace cs
