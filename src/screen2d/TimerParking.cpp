#include "screen2d/TimerParking.h"

namespace cs {

void TimerParking::newTimer(int _count, int _timeMS) {
    counter = 0;
    count = _count;
    timeMS = _timeMS;
}

void TimerParking::start() {
    if (counter < count) running = StartCoroutine(MyMethod(count, timeMS, run));
}

void TimerParking::stop() {
    // Ends the pending wait at once, so a stopped timer (waiting or idle)
    // makes all its calls again on the next start.
    if (running) StopCoroutine(running);
    running = 0;
    // A step whose callback stopped the timer must not carry on after it.
    ++run;
    counter = 0;
    _pause = false;
}

Routine TimerParking::MyMethod(int c, int t, int ofRun) {
    ++counter;
    // Milliseconds as they are: 2500 waits two and a half seconds.
    co_await WaitForSeconds(t / 1000.0);
    if (_pause) {
        --counter;
        _pause = false;
        co_return;
    }
    if (!timerHendler) co_return;
    timerHendler(*this);
    // Stopped (and perhaps started afresh) by the callback: that run is over.
    if (ofRun != run) co_return;
    if (counter < c) running = StartCoroutine(MyMethod(c, t, ofRun));
}

}  // namespace cs
