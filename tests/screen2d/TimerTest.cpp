/*
 * Runs a timer inside the engine's frame loop and records when its callback fires. A test sets the
 * number of calls and the wait with newTimer, starts the timer, lets simulated seconds pass and
 * then checks the call times and the step count. The same timer and handler serve a whole test, so
 * tests with several cases clear the list and set the timer up again each time.
 */
#include <vector>

#include "Screen2DFixture.h"
#include "platform/core/Time.h"
#include "screen2d/TimerParking.h"

namespace cs::test {
namespace {

class Timer : public Screen2DFixture {
protected:
    TimerParking* timer = nullptr;
    std::vector<float> calls;  // scaled time of each call

    void SetUp() override {
        timer = engine.scene().CreateGameObject("Timer")->AddComponent<TimerParking>();
        timer->timerHendler = [this](TimerParking&) { calls.push_back(Time::time()); };
    }
};

TEST_F(Timer, CallsAfterEachWaitOfItsMillisecondsThenGoesIdle) {
    timer->newTimer(3, 2500);
    timer->start();
    Seconds(10);
    ASSERT_EQ(calls.size(), 3u);
    // A call comes on the first frame after its wait is over. The tolerance of 0.02 is therefore a
    // little more than one frame of 1/60 second.
    const float expected[] = {2.5f, 5.f, 7.5f};
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(calls[i], expected[i], 0.02f) << i;
    EXPECT_EQ(timer->steps(), 3);
    timer->start();
    Seconds(5);
    EXPECT_EQ(calls.size(), 3u) << "a finished timer does not start again";
}

TEST_F(Timer, AWaitBelowOneSecondIsKept) {
    timer->newTimer(3, 800);
    timer->start();
    // Calls are due at 0.8, 1.6 and 2.4 seconds, so one has come after 1 second and all three
    // after 2.5. Waits rounded to whole seconds would fail here.
    Seconds(1);
    EXPECT_EQ(calls.size(), 1u);
    Seconds(1.5);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(Timer, PauseSkipsThePendingCallAndStartGoesOnWithTheRest) {
    timer->newTimer(3, 1000);
    timer->start();
    Seconds(1.5);  // first call made, second wait running
    timer->pause();
    Seconds(3);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_EQ(timer->steps(), 1);
    timer->start();
    // Half of the second wait had passed before the pause. If the timer kept the rest, a call
    // would come at about this point; instead the full second starts over.
    Seconds(0.5);
    EXPECT_EQ(calls.size(), 1u) << "a resumed timer waits in full";
    Seconds(3);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(Timer, StopEndsTheRunSoTheNextStartMakesEveryCall) {
    struct Case {
        // A finished timer ignores start(), as the first test shows. Stopping it while idle must
        // lift that, so both cases gain two more calls after the next start.
        const char* when;
        double before;  // seconds run before stop
    } cases[] = {{"during a wait", 1.5}, {"while idle", 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.when);
        calls.clear();
        timer->newTimer(2, 1000);
        timer->start();
        Seconds(c.before);
        const size_t before = calls.size();
        timer->stop();
        Seconds(2);
        EXPECT_EQ(calls.size(), before) << "no call after stop";
        timer->start();
        Seconds(2.5);
        EXPECT_EQ(calls.size(), before + 2);
    }
}

// The callback itself stops the timer (and may start it again) on one of its calls.
TEST_F(Timer, StopFromInsideTheCallbackEndsThatRun) {
    struct Case {
        const char* what;
        size_t onCall;  // the call (1-based) whose callback acts
        bool restart;   // start() right after stop()
        std::vector<float> expected;
        int stepsAfter;
    } cases[] = {
        {"stop in the first call", 1, false, {1}, 0},
        {"stop in the last call", 3, false, {1, 2, 3}, 0},
        {"stop and start in the first call", 1, true, {1, 2, 3, 4}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        // The clock runs on from case to case, so call times are measured from here.
        const float t0 = Time::time();
        timer->timerHendler = [&](TimerParking& t) {
            calls.push_back(Time::time() - t0);
            // The list keeps growing after a restart, so its size equals onCall just once and the
            // stop is not repeated in the new run.
            if (calls.size() != c.onCall) return;
            t.stop();
            if (c.restart) t.start();
        };
        timer->newTimer(3, 1000);
        timer->start();
        Seconds(6);
        ASSERT_EQ(calls.size(), c.expected.size());
        for (size_t i = 0; i < calls.size(); ++i) EXPECT_NEAR(calls[i], c.expected[i], 0.02f) << i;
        EXPECT_EQ(timer->steps(), c.stepsAfter);
        // Stopped for good: the next start runs all three calls again.
        if (!c.restart) {
            calls.clear();
            // The handler above would stop the timer again on the chosen call, so a plain one that
            // only counts takes its place.
            timer->timerHendler = [&](TimerParking&) { calls.push_back(0); };
            timer->start();
            Seconds(3.5);
            EXPECT_EQ(calls.size(), 3u);
        }
    }
}

TEST_F(Timer, NoCallsWantedMeansNothingStarts) {
    // Zero and a negative count are treated alike: no call and no step, though ten waits of 100 ms
    // would fit into the second.
    for (int count : {0, -1}) {
        timer->newTimer(count, 100);
        timer->start();
        Seconds(1);
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(timer->steps(), 0);
    }
}

TEST_F(Timer, TheWaitIsFrozenWithTime) {
    timer->newTimer(1, 1000);
    timer->start();
    Time::setTimeScale(0);
    // Counts frames and not clock time, so it ends even while the clock stands still. At 1/60
    // second each, 120 frames would cover the one-second wait twice.
    Frames(120);
    EXPECT_TRUE(calls.empty());
    Time::setTimeScale(1);
    Seconds(1.1);
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
}  // namespace cs::test
