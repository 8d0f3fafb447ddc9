// The parking sensors through the real physics: the gaps they read to walls,
// posts and cars placed round the car (the car's own boxes and triggers not
// seen), the beeps falling in interval as the gap closes and the steady tone
// when almost touching, and the switch that keeps them off.
#include <cmath>

#include "LevelFixture.h"
#include "level/ParkingSensorBars.h"
#include "level/ParkingSensors.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/sound/AudioSource.h"
#include "progress/DrivingAidPrefs.h"

namespace cs::test {
namespace {

// The fixture's car: 3 m wide, 5.2 m long, centred on its origin, in two boxes.
constexpr float kHalfLength = 2.6f, kHalfWidth = 1.5f;

class ParkingSensorsTest : public LevelFixture {
protected:
    // A solid box (or a trigger) standing at `at`, `size` metres.
    GameObject* Block(Vector3 at, Vector3 size, bool trigger = false) {
        GameObject* go = engine.scene().CreateGameObject("Obstacle");
        go->transform().setPosition(at);
        auto* box = go->AddComponent<BoxCollider>();
        box->size = size;
        box->isTrigger = trigger;
        return go;
    }
    // The sensors as the level scene carries them, with the bars beside them.
    ParkingSensors* AddSensors() {
        GameObject* barsObject = engine.scene().CreateGameObject("SensorBars");
        bars = barsObject->AddComponent<ParkingSensorBars>();
        GameObject* go = engine.scene().CreateGameObject("ParkingSensors");
        source = go->AddComponent<AudioSource>();
        source->playOnAwake = false;
        auto* s = go->AddComponent<ParkingSensors>();
        s->bars = bars.get();
        s->beepClip = beep;
        s->toneClip = tone;
        Frame();
        return s;
    }
    // Beeps begun over `seconds` with the car held still.
    int BeepsOver(double seconds) {
        int begun = 0, sounding = 0;
        for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5); ++i) {
            Frame();
            const int now = source->playingOneShots();
            if (now > sounding) begun += now - sounding;
            sounding = now;
        }
        return begun;
    }

    AudioClipRef beep = AudioClip::FromSamples(std::vector<int16_t>(400), 1, 8000, "beep");
    AudioClipRef tone = AudioClip::FromSamples(std::vector<int16_t>(4000), 1, 8000, "tone");
    Ref<ParkingSensorBars> bars;
    Ref<AudioSource> source;
};

TEST_F(ParkingSensorsTest, ReadTheGapToWhatStandsAheadAndBehind) {
    DrivingAidPrefs::setSensorMode(SensorMode::On);
    const float out = 2.0f;  // nothing in range reads the range
    struct Case {
        const char* what;
        Vector3 at, size;
        bool trigger;
        float yaw, front, rear;
    } cases[] = {
        {"wall ahead", {0, 0, kHalfLength + 1.2f + 0.2f}, {8, 3, 0.4f}, false, 0, 1.2f, out},
        {"wall behind", {0, 0, -kHalfLength - 0.5f - 0.2f}, {8, 3, 0.4f}, false, 0, out, 0.5f},
        {"wall touching the nose", {0, 0, kHalfLength + 0.2f}, {8, 3, 0.4f}, false, 0, 0.f, out},
        {"wall out of range", {0, 0, kHalfLength + 2.5f + 0.2f}, {8, 3, 0.4f}, false, 0, out, out},
        // A post by the right corner, between where the middle rays look.
        {"post by a corner",
         {kHalfWidth - 0.2f, 0, kHalfLength + 0.8f + 0.15f},
         {0.3f, 3, 0.3f},
         false,
         0,
         0.8f,
         out},
        // A parked car's body, movable (it has a rigid body of its own).
        {"parked car behind",
         {0.4f, 0, -kHalfLength - 1.5f - 2.25f},
         {1.8f, 1.4f, 4.5f},
         false,
         0,
         out,
         1.5f},
        {"a trigger is not a thing",
         {0, 0, kHalfLength + 0.5f + 0.2f},
         {8, 3, 0.4f},
         true,
         0,
         out,
         out},
        // The car turned to face +x: its nose looks along x.
        {"turned car, wall ahead",
         {kHalfLength + 0.7f + 0.2f, 0, 0},
         {0.4f, 3, 8},
         false,
         90,
         0.7f,
         out},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(3);
        PlaceCar({0, 0, 0}, c.yaw);
        GameObject* thing = Block(c.at, c.size, c.trigger);
        if (std::string(c.what) == "parked car behind") {
            auto* rb = thing->AddComponent<Rigidbody>();
            rb->useGravity = false;
            rb->mass = 1200;
        }
        ParkingSensors* sensors = AddSensors();
        Frames(3);
        ASSERT_TRUE(sensors->working());
        EXPECT_NEAR(sensors->front(), c.front, 0.05f);
        EXPECT_NEAR(sensors->rear(), c.rear, 0.05f);
        const bool inRange = std::min(c.front, c.rear) < out;
        EXPECT_EQ(bars->gameObject().activeSelf(), inRange)
            << "the bars show only with something near";
    }
}

// With the shipped car templates.
class RealCarSensorsTest : public ParkingSensorsTest {};

// The shipped hatchback (3.9 m long) standing on the ground: a kerb stone
// lower than its bumper is seen as well as a wall.
TEST_F(RealCarSensorsTest, SeeAKerbStoneAndAWall) {
    DrivingAidPrefs::setSensorMode(SensorMode::On);
    setup.carTemplate = "cars/Hatchback";
    constexpr float kHatchHalf = 1.95f;
    struct Case {
        const char* what;
        Vector3 at, size;
        float front, rear;
    } cases[] = {
        {"kerb behind", {0, 0.15f, -kHatchHalf - 0.8f - 0.15f}, {10, 0.3f, 0.3f}, 2.0f, 0.8f},
        {"wall ahead", {0, 1, kHatchHalf + 0.4f + 0.2f}, {8, 2, 0.4f}, 0.4f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Play(3);
        PlaceCar({0, 0.05f, 0});
        Block(c.at, c.size);
        ParkingSensors* sensors = AddSensors();
        Frames(30);  // settled on its springs
        ASSERT_TRUE(sensors->working());
        EXPECT_NEAR(sensors->front(), c.front, 0.05f);
        EXPECT_NEAR(sensors->rear(), c.rear, 0.05f);
    }
}

TEST_F(ParkingSensorsTest, TheBeepIntervalFallsWithTheGap) {
    const float range = 2.0f;
    struct Case {
        float gap, interval;  // metres, seconds (0: steady, -1: silent)
    } cases[] = {{2.5f, -1},    {2.0f, -1},      {1.9f, 0.76f}, {1.0f, 0.40f},
                 {0.5f, 0.20f}, {0.31f, 0.124f}, {0.29f, 0},    {0.f, 0}};
    float before = 1e9f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        const float got = ParkingSensors::BeepInterval(c.gap, range);
        if (c.interval < 0) {
            EXPECT_LT(got, 0.f);
            continue;
        }
        EXPECT_NEAR(got, c.interval, 0.005f);
        if (c.interval > 0) {
            EXPECT_LT(got, before) << "closer beeps faster";
        }
        before = got;
    }
}

// Heard in the scene: the beeps come at the interval of the gap, and under
// 0.3 m the tone holds without a break until the gap opens again.
TEST_F(ParkingSensorsTest, BeepsComeFasterAndTurnSteadyWhenAlmostTouching) {
    DrivingAidPrefs::setSensorMode(SensorMode::On);
    struct Case {
        float gap;
        int beeps;  // begun in 4 s
    } cases[] = {{1.9f, 6}, {1.0f, 10}, {0.5f, 20}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gap);
        Play(3);
        PlaceCar({0, 0, 0});
        Block({0, 0, kHalfLength + c.gap + 0.2f}, {8, 3, 0.4f});
        AddSensors();
        EXPECT_NEAR(BeepsOver(4.0), c.beeps, 1);
    }

    Play(3);
    PlaceCar({0, 0, 0});
    GameObject* wall = Block({0, 0, -kHalfLength - 0.2f - 0.2f}, {8, 3, 0.4f});
    ParkingSensors* sensors = AddSensors();
    Frames(2);
    for (int i = 0; i < 60; ++i) {
        Frame();
        ASSERT_TRUE(sensors->toneOn());
        ASSERT_TRUE(source->isPlaying()) << "frame " << i;
        EXPECT_EQ(source->clip, tone);
        EXPECT_TRUE(source->loop);
        EXPECT_EQ(source->playingOneShots(), 0) << "no beeps over the tone";
    }
    Destroy(wall);
    Frames(3);
    EXPECT_FALSE(sensors->toneOn());
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(ParkingSensorsTest, TheSwitchAndThePaceKeepThemOff) {
    struct Case {
        const char* what;
        SensorMode mode;
        int level, autoLevels;
        float speed;  // m/s the car is held at, forward
        bool working;
    } cases[] = {
        {"on", SensorMode::On, 3, 10, 0, true},
        {"off", SensorMode::Off, 3, 10, 0, false},
        {"auto on an early level", SensorMode::Auto, 3, 3, 0, true},
        {"auto past the early levels", SensorMode::Auto, 4, 3, 0, false},
        {"on, creeping", SensorMode::On, 3, 10, 2.0f, true},
        {"on, driving past", SensorMode::On, 3, 10, 5.0f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrivingAidPrefs::setSensorMode(c.mode);
        Play(c.level);
        PlaceCar({0, 0, 0});
        // Ahead, in range all the way however fast the car is held.
        Block({0, 0, kHalfLength + 1.9f + 0.2f}, {8, 3, 0.4f});
        GameObject* barsObject = engine.scene().CreateGameObject("SensorBars");
        bars = barsObject->AddComponent<ParkingSensorBars>();
        GameObject* go = engine.scene().CreateGameObject("ParkingSensors");
        source = go->AddComponent<AudioSource>();
        source->playOnAwake = false;
        auto* sensors = go->AddComponent<ParkingSensors>();
        sensors->autoLevels = c.autoLevels;
        sensors->bars = bars.get();
        sensors->beepClip = beep;
        sensors->toneClip = tone;
        auto* rb = car()->GetComponent<Rigidbody>();
        int begun = 0;
        for (int i = 0; i < 20; ++i) {
            rb->setVelocity({0, 0, c.speed});
            Frame();
            begun += source->playingOneShots();
        }
        EXPECT_EQ(sensors->working(), c.working);
        EXPECT_EQ(begun > 0, c.working) << "heard only while working";
        EXPECT_EQ(bars->gameObject().activeSelf(), c.working);
    }
}

}  // namespace
}  // namespace cs::test
