/*
 * Checks when a repeating timer calls its handler, by logging the scaled time of each call while
 * the engine runs. Each test sets a count and a wait with newTimer, calls start, lets time pass
 * and looks at the log. Pause, stop and a time scale of zero are then put in the way of a pending
 * call.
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
    const float expected[] = {2.5f, 5.f, 7.5f};
    // A call can only land on an engine step, so the tolerance is a little over one step of 1/60
    // s.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(calls[i], expected[i], 0.02f) << i;
    EXPECT_EQ(timer->steps(), 3);
    timer->start();
    Seconds(5);
    EXPECT_EQ(calls.size(), 3u) << "a finished timer does not start again";
}

TEST_F(Timer, AWaitBelowOneSecondIsKept) {
    timer->newTimer(3, 800);
    timer->start();
    Seconds(1);
    EXPECT_EQ(calls.size(), 1u);
    // Calls are due at 0.8, 1.6 and 2.4 s, so all three are in by 2.5 s.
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
    Seconds(0.5);
    EXPECT_EQ(calls.size(), 1u) << "a resumed timer waits in full";
    // Counted from the second start, the two calls left come after 1 s and 2 s, inside the 3.5 s
    // watched.
    Seconds(3);
    EXPECT_EQ(calls.size(), 3u);
}

TEST_F(Timer, StopEndsTheRunSoTheNextStartMakesEveryCall) {
    struct Case {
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
        // No newTimer is needed after stop. In the idle case both calls were made before it, and
        // start still makes two more, where a finished timer that was not stopped stays idle.
        timer->start();
        Seconds(2.5);
        EXPECT_EQ(calls.size(), before + 2);
    }
}

TEST_F(Timer, NoCallsWantedMeansNothingStarts) {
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
    // 120 steps would be 2 s of running time, twice the wait.
    Frames(120);
    EXPECT_TRUE(calls.empty());
    Time::setTimeScale(1);
    Seconds(1.1);
    EXPECT_EQ(calls.size(), 1u);
}

}  // namespace
}  // namespace cs::test
