#pragma once
// Step routines as C++20 coroutines: a routine runs until its first co_await when
// it starts, then one step each time its wait is over. The scheduler owns the
// coroutine and destroys it, unresumed, when its behaviour goes away.
#include <coroutine>
#include <exception>
#include <utility>

namespace mg {

struct WaitState {
    enum Kind { None, Frame, GameSeconds, RealSeconds } kind = None;
    double seconds = 0;
};

class Routine {
public:
    struct promise_type {
        WaitState wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    ~Routine() {
        if (handle_) handle_.destroy();
    }
    Handle release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

namespace detail {
struct WaitAwaiter {
    WaitState state;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = state; }
    void await_resume() const noexcept {}
};
} // namespace detail

// co_await waitSeconds(0.5f): game time. waitRealSeconds: real time. nextFrame(): one frame.
inline detail::WaitAwaiter waitSeconds(double s) { return {{WaitState::GameSeconds, s}}; }
inline detail::WaitAwaiter waitRealSeconds(double s) { return {{WaitState::RealSeconds, s}}; }
inline detail::WaitAwaiter nextFrame() { return {{WaitState::Frame, 0}}; }

} // namespace mg
