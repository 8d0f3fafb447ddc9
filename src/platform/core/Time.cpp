#include "platform/core/Time.h"

#include <algorithm>

#include "platform/core/Engine.h"

namespace cs {
namespace {

// Without a running engine (plain unit tests) time reads its defaults and
// the time scale cannot be set.
const TimeState& State() {
    static const TimeState idle;
    const Engine* e = Engine::current();
    return e ? e->time() : idle;
}

}  // namespace

float Time::deltaTime() {
    return static_cast<float>(State().deltaTime);
}
float Time::unscaledDeltaTime() {
    return static_cast<float>(State().unscaledDeltaTime);
}
float Time::fixedDeltaTime() {
    return static_cast<float>(TimeState::kFixedStep);
}
float Time::timeScale() {
    return static_cast<float>(State().timeScale);
}
void Time::setTimeScale(float scale) {
    if (Engine* e = Engine::current()) e->time().timeScale = std::max(0.f, scale);
}
float Time::time() {
    return static_cast<float>(State().time);
}
float Time::unscaledTime() {
    return static_cast<float>(State().unscaledTime);
}
int64_t Time::frameCount() {
    return State().frameCount;
}

}  // namespace cs
