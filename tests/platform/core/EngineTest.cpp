#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"

namespace cs::test {
namespace {

using ::testing::ElementsAre;

// Records what deltaTime reads in each phase and how many fixed steps run.
struct Clock : Component {
    // Each call adds one entry, so the size of fixedDeltas is the number of fixed steps run since
    // the last clear.
    std::vector<float> fixedDeltas, updateDeltas;
    void FixedUpdate() override { fixedDeltas.push_back(Time::deltaTime()); }
    void Update() override { updateDeltas.push_back(Time::deltaTime()); }
};

struct Backend : EngineSubsystem {
    CallLog* log;
    double renderDelta = -1;  // unscaledDeltaTime as the last Render saw it
    explicit Backend(CallLog* l) : log(l) {}
    SubsystemPhase phase() const override { return SubsystemPhase::Device; }
    void PollInput() override { log->push_back("input"); }
    void FixedStep(double) override { log->push_back("physics"); }
    void AnimationPass() override { log->push_back("animation"); }
    void Render() override {
        log->push_back("render");
        if (const Engine* e = Engine::current()) renderDelta = e->time().unscaledDeltaTime;
    }
    void EndOfFrame() override { log->push_back("end"); }
};

class EngineTest : public EngineFixture {
protected:
    // The base fixture is built first, so scene is ready when this initializer runs. Clock writes
    // nothing to the log and so never shows up in the expected call orders.
    Clock* clock = scene.CreateGameObject("Clock")->AddComponent<Clock>();
};

TEST_F(EngineTest, FrameRunsPhasesInOrder) {
    Backend backend(&log);
    engine.AddSubsystem(&backend);
    scene.CreateGameObject("P")->AddComponent<Probe>(&log, "p");
    // Drops the p.Awake and p.OnEnable that AddComponent delivered at once.
    log.clear();
    // The default 1/60 s is exactly one fixed step, hence a single p.FixedUpdate and a single
    // physics entry.
    Frame();
    EXPECT_THAT(log, ElementsAre("input", "p.Start", "p.FixedUpdate", "physics", "p.Update",
                                 "animation", "p.LateUpdate", "render", "end"));
    // The backend is a local and dies before the fixture's engine, so it is taken out first.
    engine.RemoveSubsystem(&backend);
}

// With fixed frames a real frame holds as many whole 1/60 s frames as its
// time allows, each with its own input, step, update and end, and one picture
// after the last; the time left over waits for the next real frame, and a
// frame a hair short of a step borrows from the next.
TEST_F(EngineTest, FixedFramesRunWholeStepsAndOnePicturePerRealFrame) {
    Backend backend(&log);
    engine.AddSubsystem(&backend);
    engine.time().fixedFrames = true;
    const CallLog frame = {"input", "physics", "animation"};
    struct Case {
        double real;
        int logicFrames;
    } cases[] = {
        {1.0 / 30, 2},  {1.0 / 144, 0},  // a short frame: the picture only
        {1.0 / 144, 1},                  // 2/144 s, near enough a step: run, the rest borrowed
        {1.0 / 144, 0},                  // paying it back
        {0.5, 6},                        // a stall counts as 0.1 s: six steps, and the rest stays
        {1.0 / 60, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "real frame " << c.real);
        log.clear();
        clock->updateDeltas.clear();
        clock->fixedDeltas.clear();
        Frame(c.real);
        CallLog want;
        for (int i = 0; i < c.logicFrames; ++i) {
            if (i > 0) want.push_back("end");
            want.insert(want.end(), frame.begin(), frame.end());
        }
        want.push_back("render");
        if (c.logicFrames > 0) want.push_back("end");
        EXPECT_EQ(log, want);
        EXPECT_EQ(static_cast<int>(clock->updateDeltas.size()), c.logicFrames);
        EXPECT_EQ(clock->fixedDeltas.size(), clock->updateDeltas.size());
        for (float d : clock->updateDeltas) EXPECT_FLOAT_EQ(d, 1.f / 60);
        // The picture sees the game time run since the last one.
        EXPECT_NEAR(backend.renderDelta, c.logicFrames / 60.0, 1e-9);
    }
    EXPECT_EQ(Time::frameCount(), 10);
    EXPECT_NEAR(engine.time().unscaledTime, 10.0 / 60, 1e-9);
    engine.RemoveSubsystem(&backend);
}

// Stands in for a subsystem of any phase; logs its name in each hook.
struct Phased : EngineSubsystem {
    CallLog* log;
    SubsystemPhase at;
    std::string name;
    Phased(CallLog* l, SubsystemPhase p, std::string n) : log(l), at(p), name(std::move(n)) {}
    SubsystemPhase phase() const override { return at; }
    void PollInput() override { log->push_back(name + ".input"); }
    void Render() override { log->push_back(name + ".render"); }
};
// Adds nothing but a distinct type, so that a search for the derived class can be told from one
// for its base.
struct Other : Phased {
    using Phased::Phased;
};

TEST_F(EngineTest, SubsystemsRunInPhaseOrderWhateverOrderTheyWereAddedIn) {
    // Two subsystems share the Ui phase to pin down ties: they run in the order they were added,
    // ui before ui2.
    Phased render(&log, SubsystemPhase::Render, "gl"), ui(&log, SubsystemPhase::Ui, "ui"),
        device(&log, SubsystemPhase::Device, "window"),
        script(&log, SubsystemPhase::Script, "script"), secondUi(&log, SubsystemPhase::Ui, "ui2");
    for (Phased* s : {&render, &ui, &device, &secondUi, &script}) engine.AddSubsystem(s);
    engine.AddSubsystem(&ui);  // a second add changes nothing
    log.clear();
    Frame();
    EXPECT_THAT(
        log, ElementsAre("window.input", "script.input", "ui.input", "ui2.input", "gl.input",
                         "window.render", "script.render", "ui.render", "ui2.render", "gl.render"));
}

// Covers both lifetimes: a subsystem that dies before its engine, and one that outlives it.
TEST_F(EngineTest, SubsystemsAreFoundByTypeAndAreNullWhenAbsentOrGone) {
    EXPECT_EQ(engine.Find<Phased>(), nullptr);
    EXPECT_EQ(FindSubsystem<Phased>(), nullptr);
    {
        Other other(&log, SubsystemPhase::Sound, "other");
        engine.AddSubsystem(&other);
        EXPECT_EQ(engine.Find<Other>(), &other);
        EXPECT_EQ(FindSubsystem<Phased>(), &other);  // a derived type answers for its base
        {
            // Constructing an engine makes it the running one, and its destruction hands that role
            // back to the outer engine.
            Engine nested;
            EXPECT_EQ(FindSubsystem<Other>(), nullptr);  // the running engine is the nested one
        }
        EXPECT_EQ(FindSubsystem<Other>(), &other);
    }
    EXPECT_EQ(engine.Find<Other>(), nullptr);  // destroyed while added: the engine let go
    // A frame with the subsystem gone: a pointer kept by the engine would be used here.
    Frame();

    Phased outlives(&log, SubsystemPhase::Sound, "outlives");
    {
        Engine shortLived;
        shortLived.AddSubsystem(&outlives);
        EXPECT_EQ(shortLived.Find<Phased>(), &outlives);
    }
    engine.AddSubsystem(&outlives);  // free again once its engine is gone
    EXPECT_EQ(engine.Find<Phased>(), &outlives);
    engine.RemoveSubsystem(&outlives);
    EXPECT_EQ(engine.Find<Phased>(), nullptr);
}

// Uses plain TEST rather than the fixture, since the fixture would create an engine.
TEST(EngineAbsentTest, ShortcutsWithoutARunningEngineFindNothingAndDoNothing) {
    EXPECT_EQ(Engine::current(), nullptr);
    EXPECT_EQ(FindGameObject("Anything"), nullptr);
    EXPECT_EQ(FindWithTag("Player"), nullptr);
    EXPECT_EQ(CreateGameObject("Nowhere"), nullptr);
    EXPECT_EQ(FindObjectOfType<Clock>(), nullptr);
    EXPECT_TRUE(FindObjectsOfType<Clock>().empty());
    Time::setTimeScale(0.5f);
    EXPECT_EQ(Time::timeScale(), 1.f);  // nothing to set it on
    SceneManager::LoadScene("Menu");
    EXPECT_EQ(SceneManager::sceneLoaded(), nullptr);
    EXPECT_EQ(SceneManager::sceneCountInBuildSettings(), 0);
}

struct TimeCase {
    double frame;
    float scale;
    int fixedSteps;     // over 6 frames
    float updateDelta;  // Time::deltaTime in Update
    float unscaled;
};

// Scaled time fills an accumulator that pays out fixed steps of 1/60 s. At half scale six frames
// bring 6 * 0.5/60 s, which is 3 steps; a 0.5 s frame is cut to 0.1 s, which is 6 steps, so 36 in
// all.
TEST_F(EngineTest, DeltaTimeAndFixedStepsFollowTheTimeScale) {
    const TimeCase cases[] = {
        {1.0 / 60, 1, 6, 1.f / 60, 1.f / 60},
        {1.0 / 30, 1, 12, 1.f / 30, 1.f / 30},
        {1.0 / 60, 0.5f, 3, 0.5f / 60, 1.f / 60},
        {1.0 / 60, 0, 0, 0, 1.f / 60},
        {0.5, 1, 36, 0.1f, 0.1f},  // a long hitch counts as 0.1 s
    };
    for (auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "frame " << c.frame << " scale " << c.scale);
        Time::setTimeScale(c.scale);
        // All cases share one engine, so a fraction of a step left by one case could change the
        // count in the next.
        engine.time().fixedAccumulator = 0;
        clock->fixedDeltas.clear();
        clock->updateDeltas.clear();
        for (int i = 0; i < 6; ++i) Frame(c.frame);
        EXPECT_EQ(static_cast<int>(clock->fixedDeltas.size()), c.fixedSteps);
        // The scale changes how many steps run, not their length. With scale 0 there are none and
        // the loop checks nothing.
        for (float d : clock->fixedDeltas) EXPECT_FLOAT_EQ(d, 1.f / 60);
        // Update still runs at scale 0 and reads a delta of 0, so back() has an entry in every
        // case.
        EXPECT_NEAR(clock->updateDeltas.back(), c.updateDelta, 1e-6f);
        EXPECT_NEAR(Time::unscaledDeltaTime(), c.unscaled, 1e-6f);
    }
}

// 60 frames of 1/60 s make 1 s of real time and, at half scale, 0.5 s of game time.
TEST_F(EngineTest, ClocksAccumulate) {
    Time::setTimeScale(0.5f);
    Frames(60);
    EXPECT_NEAR(Time::time(), 0.5f, 1e-4f);
    EXPECT_NEAR(Time::unscaledTime(), 1.f, 1e-4f);
    EXPECT_EQ(Time::frameCount(), 60);
    // A negative scale is clamped to 0, so time can stop but not run backwards.
    Time::setTimeScale(-1);
    EXPECT_EQ(Time::timeScale(), 0.f);
}

TEST_F(EngineTest, ShortcutsActOnTheRunningEngine) {
    EXPECT_TRUE(Engine::current() != nullptr);
    EXPECT_EQ(Engine::current(), &engine);
    GameObject* go = CreateGameObject("Shortcut");
    go->setTag("Player");
    EXPECT_EQ(FindGameObject("Shortcut"), go);
    EXPECT_EQ(FindWithTag("Player"), go);
    EXPECT_EQ(FindObjectOfType<Clock>(), clock);
    Destroy(go);
    // Destroy takes effect at the end of a frame, so one has to pass before the name is gone.
    Frame();
    EXPECT_EQ(FindGameObject("Shortcut"), nullptr);
    {
        Engine nested;
        EXPECT_EQ(Engine::current(), &nested);
    }
    EXPECT_EQ(Engine::current(), &engine);
}

}  // namespace
}  // namespace cs::test
