#pragma once
// Calls a callback a set number of times, with a fixed wait (scaled time)
// before each call. pause() skips the pending call and leaves the timer idle
// until start() again; stop() ends the run so the next start() begins anew.
#include <functional>

#include "platform/core/Component.h"

namespace cs {

class TimerParking : public Component {
public:
    CS_COMPONENT(TimerParking)
    using Func = std::function<void(TimerParking&)>;

    Func timerHendler;

    void newTimer(int _count, int _timeMS);
    void start();
    void pause() { _pause = true; }
    void stop();

    int steps() const { return counter; }  // steps begun so far (tests, screens)

private:
    Routine MyMethod(int c, int t, int ofRun);

    int counter = 0;
    bool _pause = false;
    int count = 0;
    int timeMS = 0;  // wait before each call, milliseconds
    RoutineHandle running = 0;
    int run = 0;  // bumped by stop(): steps of an earlier run end
};

}  // namespace cs
