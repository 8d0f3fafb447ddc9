/*
 * Checks when coroutines run, pause and end. Waiter offers one routine for each kind of wait, and
 * these log the frame number or count ticks, so a test can tell exactly which frame resumed them.
 * The fixture runs one frame first, so every test starts with the frame count at 1. A routine
 * belongs to the component that started it and depends on that component's state and its object's.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Probe.h"

namespace cs::test {
namespace {

using ::testing::ElementsAre;

// Writes "step N" into the log around each kind of wait.
struct Waiter : Component {
    // Must be set before the first frame, because Update writes through it unchecked.
    CallLog* log = nullptr;
    void Update() override { log->push_back("update"); }

    Routine Seconds(double s) {
        log->push_back("begin");
        co_await WaitForSeconds(s);
        log->push_back("after " + std::to_string(Time::frameCount()));
    }
    Routine Realtime(double s) {
        co_await WaitForSecondsRealtime(s);
        log->push_back("after " + std::to_string(Time::frameCount()));
    }
    // Waits after every tick, the last one included, so it ends one frame after its final tick.
    Routine EveryFrame(int n) {
        for (int i = 0; i < n; ++i) {
            log->push_back("tick " + std::to_string(Time::frameCount()));
            co_await NextFrame();
        }
    }
    Routine Forever() {
        for (;;) {
            ++ticks;
            co_await NextFrame();
        }
    }
    Routine StartsAnother() {
        StartCoroutine(EveryFrame(2));
        co_await NextFrame();
        log->push_back("outer done");
    }
    // The stop covers the routine that calls it: its code runs on to the next co_await and is not
    // resumed.
    Routine StopsItself() {
        log->push_back("stopping");
        StopAllCoroutines();
        co_await NextFrame();
        log->push_back("must not run");
    }
    int ticks = 0;
};

class RoutineTest : public EngineFixture {
protected:
    void SetUp() override {
        go = scene.CreateGameObject("Waiter");
        w = go->AddComponent<Waiter>();
        w->log = &log;
        Frame();  // w has started
        log.clear();
    }
    // The log without Waiter's own Update entries, leaving what the routines wrote.
    CallLog Steps() {
        CallLog out;
        for (auto& e : log)
            if (e != "update") out.push_back(e);
        return out;
    }
    GameObject* go = nullptr;
    Waiter* w = nullptr;
};

TEST_F(RoutineTest, FirstStepRunsAtOnceAndLaterStepsAfterUpdate) {
    // Started between frames 1 and 2: a wait of 3 frames ends in frame 4.
    w->StartCoroutine(w->Seconds(3.0 / 60.0));
    EXPECT_THAT(log, ElementsAre("begin"));
    Frames(3);
    EXPECT_THAT(log, ElementsAre("begin", "update", "update", "update", "after 4"));
}

// Both waits last 30 frames at normal speed. The real-time one ends at frame 1 + 30 = 31 while
// game time stands still. From frame 61 on, scale 2 covers 0.5 s in 15 frames, which is frame 76.
TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroAndUnscaledOnesDoNot) {
    w->StartCoroutine(w->Seconds(0.5));
    w->StartCoroutine(w->Realtime(0.5));
    Time::setTimeScale(0);
    Frames(60);
    EXPECT_THAT(Steps(), ElementsAre("begin", "after 31"));
    Time::setTimeScale(2);
    Frames(15);
    EXPECT_THAT(Steps(), ElementsAre("begin", "after 31", "after 76"));
}

TEST_F(RoutineTest, NextFrameStepsOncePerFrame) {
    w->StartCoroutine(w->EveryFrame(3));
    Frames(3);
    EXPECT_THAT(Steps(), ElementsAre("tick 1", "tick 2", "tick 3"));
    // The third frame only lets the loop run out, after which the scene drops the routine.
    EXPECT_EQ(scene.routineCount(), 0u);
}

TEST_F(RoutineTest, RoutineEndsWhenItsObjectIsDeactivatedOrDestroyed) {
    w->StartCoroutine(w->Forever());
    Frames(2);
    // One tick at the start and one for each of the two frames.
    EXPECT_EQ(w->ticks, 3);
    go->SetActive(false);
    EXPECT_EQ(scene.routineCount(), 0u);
    go->SetActive(true);
    Frames(2);
    EXPECT_EQ(w->ticks, 3) << "a deactivated object's routines do not come back";

    w->StartCoroutine(w->Forever());
    scene.Destroy(go);
    Frame();
    EXPECT_EQ(scene.routineCount(), 0u);
}

// Disabling the component merely suspends its routines, whereas deactivating the object ends them.
TEST_F(RoutineTest, DisabledComponentsRoutinesPause) {
    w->StartCoroutine(w->Forever());
    w->setEnabled(false);
    Frames(3);
    EXPECT_EQ(w->ticks, 1);
    w->setEnabled(true);
    Frames(2);
    EXPECT_EQ(w->ticks, 3);
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatRoutine) {
    RoutineHandle forever = w->StartCoroutine(w->Forever());
    w->StartCoroutine(w->EveryFrame(5));
    w->StopCoroutine(forever);
    Frames(2);
    // The single tick is the first step, which ran inside StartCoroutine before the stop.
    EXPECT_EQ(w->ticks, 1);
    EXPECT_THAT(Steps(), ElementsAre("tick 1", "tick 2", "tick 3"));
}

TEST_F(RoutineTest, RoutinesStartedOrStoppedFromInsideASteps) {
    w->StartCoroutine(w->StartsAnother());
    Frames(2);
    // The inner routine takes its first step inside the outer one's. In the next frame the outer
    // resumes first, since it was started first.
    EXPECT_THAT(Steps(), ElementsAre("tick 1", "outer done", "tick 2"));
    log.clear();
    w->StartCoroutine(w->StopsItself());
    Frames(2);
    EXPECT_THAT(Steps(), ElementsAre("stopping"));
    EXPECT_EQ(scene.routineCount(), 0u);
}

// The start is refused with handle 0, and not even the first step runs.
TEST_F(RoutineTest, InactiveObjectCannotStartARoutine) {
    QuietLog quiet;
    go->SetActive(false);
    EXPECT_EQ(w->StartCoroutine(w->Forever()), 0u);
    EXPECT_EQ(w->ticks, 0);
    EXPECT_TRUE(quiet.sink.Contains("inactive object 'Waiter'"));
}

}  // namespace
}  // namespace cs::test
