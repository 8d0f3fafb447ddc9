#pragma once
// Timed routines as C++20 coroutines. A routine's first step runs at once when
// it is started; it then waits between steps:
//   co_await WaitForSeconds(1.f);          // scaled time; frozen while the time scale is 0
//   co_await WaitForSecondsRealtime(1.f);  // unscaled time
//   co_await NextFrame();                  // resume in the next frame
// Later steps resume after Update (see Engine.h). A routine ends with its
// component's object (deactivated or destroyed).
#include <coroutine>
#include <cstdint>
#include <exception>

namespace cs {

enum class WaitKind { None, Scaled, Unscaled, Frame };

class Routine {
public:
    struct promise_type {
        WaitKind waitKind = WaitKind::None;
        double waitLeft = 0;  // seconds
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = nullptr; }
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Reset();
            h_ = o.h_;
            o.h_ = nullptr;
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Done() const { return !h_ || h_.done(); }
    Handle handle() const { return h_; }
    void Reset() {
        if (h_) h_.destroy();
        h_ = nullptr;
    }

private:
    Handle h_;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().waitKind = kind;
        h.promise().waitLeft = seconds;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {WaitKind::Scaled, seconds};
}
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return {WaitKind::Unscaled, seconds};
}
inline detail::WaitAwaiter NextFrame() {
    return {WaitKind::Frame, 0};
}

// Identifies a started routine so it can be stopped; 0 is "none".
using RoutineHandle = uint64_t;

}  // namespace cs
