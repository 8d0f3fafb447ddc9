// What the sound channels really send out, measured in the file OpenAL
// Soft's wave writer makes when it is the output device (the game's own
// OpenAlDevice::Open, headless, no sound card). Each case is its own process
// and file; the device mixes in real time, so each plays about a second.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>
#include <thread>
#include <vector>

#include "audio/MMusic.h"
#include "audio/MSoundParking.h"
#include "level/SoundPlayer.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/sound/AudioSource.h"
#include "platform/sound/OpenAlDevice.h"
#include "platform/sound/SoundSystem.h"
#include "platform/sound/WavDecoder.h"

namespace cs::test {
namespace {

constexpr int kRate = 44100;

// OpenAL Soft reads its configuration once, when first used: point it at a
// file that makes the wave writer the only driver, before any test runs.
std::string WaveFile() {
    static const std::string file = [] {
        auto dir =
            std::filesystem::temp_directory_path() / ("curbside_wave_" + std::to_string(getpid()));
        std::filesystem::create_directories(dir);
        std::string wav = (dir / "out.wav").string();
        std::ofstream((dir / "alsoft.conf").string())
            << "[general]\ndrivers = wave\nchannels = stereo\nsample-type = int16\nfrequency = "
            << kRate << "\noutput-limiter = false\ndither = false\n[wave]\nfile = " << wav << "\n";
        setenv("ALSOFT_CONF", (dir / "alsoft.conf").c_str(), 1);
        unsetenv("ALSOFT_DRIVERS");
        return wav;
    }();
    return file;
}
const std::string kWaveFile = WaveFile();
// The configuration goes when the process ends.
const struct RemoveAtExit {
    ~RemoveAtExit() {
        std::error_code ec;
        std::filesystem::remove_all(std::filesystem::path(kWaveFile).parent_path(), ec);
    }
} kRemoveAtExit;

AudioClipRef Tone(double hz, double seconds, const char* name) {
    std::vector<int16_t> samples(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(16000 * std::sin(2 * std::numbers::pi * hz * i / kRate));
    return AudioClip::FromSamples(std::move(samples), 1, kRate, name);
}

// A stretch of the file where something sounds, in frames of the left channel.
struct Span {
    size_t begin, end;
};

class WaveOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto device = OpenAlDevice::Open();
        ASSERT_NE(device, nullptr) << "OpenAL's wave writer did not open";
        sound = std::make_unique<SoundSystem>(std::move(device));
        ASSERT_FALSE(sound->silent());
        engine.AddSubsystem(sound.get());
    }
    void TearDown() override {
        MSoundParking::setVolume(1);
        MMusic::setVolume(1);
    }

    // Frames of real time, so the device's clock and the game's agree.
    void Seconds(double s) {
        auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(s);
        while (std::chrono::steady_clock::now() < until) {
            engine.Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    }

    // Closes the device (the writer completes the file) and reads the left channel.
    std::vector<int16_t> Recorded() {
        engine.scene().DestroyAll();
        engine.RemoveSubsystem(sound.get());
        sound.reset();
        std::stringstream bytes;
        bytes << std::ifstream(kWaveFile, std::ios::binary).rdbuf();
        std::filesystem::remove(kWaveFile);
        DecodedSound decoded;
        std::string error;
        EXPECT_TRUE(DecodeWav(bytes.str(), decoded, error)) << error;
        EXPECT_EQ(decoded.frequency, kRate);
        std::vector<int16_t> left;
        for (size_t i = 0; decoded.channels > 0 && i < decoded.samples.size();
             i += decoded.channels)
            left.push_back(decoded.samples[i]);
        return left;
    }

    // Stretches louder than -60 dBFS in 10 ms blocks, at least 50 ms long.
    static std::vector<Span> Sounding(const std::vector<int16_t>& s) {
        const size_t block = kRate / 100;
        std::vector<Span> spans;
        bool in = false;
        for (size_t b = 0; b + block <= s.size(); b += block) {
            int peak = 0;
            for (size_t i = b; i < b + block; ++i) peak = std::max(peak, std::abs(int(s[i])));
            bool loud = peak > 32;
            if (loud && !in) spans.push_back({b, b + block});
            if (loud) spans.back().end = b + block;
            in = loud;
        }
        std::erase_if(spans, [](const Span& sp) { return sp.end - sp.begin < kRate / 20; });
        return spans;
    }

    // RMS level in dBFS of the middle 80 % of a span.
    static double Level(const std::vector<int16_t>& s, Span sp) {
        size_t margin = (sp.end - sp.begin) / 10;
        double sum = 0;
        for (size_t i = sp.begin + margin; i < sp.end - margin; ++i) sum += double(s[i]) * s[i];
        return 10 * std::log10(sum / double(sp.end - sp.begin - 2 * margin) / (32768.0 * 32768.0));
    }

    // Amplitude of one frequency in the middle of a span (Hann window), in dB.
    static double Share(const std::vector<int16_t>& s, Span sp, double hz) {
        size_t margin = (sp.end - sp.begin) / 10, n = sp.end - sp.begin - 2 * margin;
        double re = 0, im = 0;
        for (size_t k = 0; k < n; ++k) {
            double w = 0.5 - 0.5 * std::cos(2 * std::numbers::pi * k / (n - 1));
            double phase = 2 * std::numbers::pi * hz * k / kRate;
            re += w * s[sp.begin + margin + k] * std::cos(phase);
            im += w * s[sp.begin + margin + k] * std::sin(phase);
        }
        return 20 * std::log10(std::hypot(re, im) / n / 32768.0 + 1e-12);
    }

    static int Peak(const std::vector<int16_t>& s, size_t begin, size_t end) {
        int peak = 0;
        for (size_t i = begin; i < end && i < s.size(); ++i)
            peak = std::max(peak, std::abs(int(s[i])));
        return peak;
    }

    Engine engine;
    std::unique_ptr<SoundSystem> sound;
};

TEST_F(WaveOutputTest, HalfTheSoundEffectVolumeIsSixDecibelsDownAndZeroIsSilent) {
    GameObject* player = CreateGameObject("SoundPlayer");
    player->AddComponent<AudioSource>()->playOnAwake = false;
    player->AddComponent<MSoundParking>();
    auto* sounds = player->AddComponent<SoundPlayer>();
    AudioClipRef beep = Tone(440, 0.25, "beep");
    Seconds(0.05);
    for (float volume : {1.f, 0.5f, 0.f}) {
        MSoundParking::setVolume(volume);
        sounds->Play(beep);
        Seconds(0.4);
    }
    std::vector<int16_t> file = Recorded();
    std::vector<Span> spans = Sounding(file);
    ASSERT_EQ(spans.size(), 2u) << "one sound at 1, one at 0.5, none at 0";
    const double full = Level(file, spans[0]), half = Level(file, spans[1]);
    std::cout << "sound-effect volume 1: " << full << " dBFS, 0.5: " << half << " dBFS, difference "
              << full - half << " dB\n";
    EXPECT_NEAR(full - half, 6.02, 0.3);
    EXPECT_LE(Peak(file, spans[1].end, file.size()), 1) << "volume 0 writes silence";
}

TEST_F(WaveOutputTest, MusicAtMusicVolumeZeroIsSilentWhileEffectsPlay) {
    GameObject* music = CreateGameObject("Menu Music");
    auto* source = music->AddComponent<AudioSource>();
    source->playOnAwake = false;
    source->loop = true;
    source->clip = Tone(1000, 1.0, "music");
    music->AddComponent<MMusic>()->play();
    GameObject* effects = CreateGameObject("Effects");
    auto* effectSource = effects->AddComponent<AudioSource>();
    effectSource->playOnAwake = false;
    effects->AddComponent<MSoundParking>();

    Seconds(0.3);  // the music alone, at music volume 1
    MMusic::setVolume(0);
    Seconds(0.15);
    effectSource->PlayOneShot(Tone(440, 0.25, "beep"));
    Seconds(0.4);
    std::vector<int16_t> file = Recorded();
    std::vector<Span> spans = Sounding(file);
    ASSERT_EQ(spans.size(), 2u) << "the music, then the effect alone";
    const double musicBefore = Share(file, spans[0], 1000),
                 musicAfter = Share(file, spans[1], 1000);
    const double effect = Share(file, spans[1], 440);
    std::cout << "music share at music volume 1: " << musicBefore
              << " dB, at 0 beside an effect of " << effect << " dB: " << musicAfter << " dB\n";
    EXPECT_GT(musicBefore, -30);
    EXPECT_LT(musicAfter, musicBefore - 70) << "no music in the mix";
    EXPECT_GT(effect, -30);
}

}  // namespace
}  // namespace cs::test
