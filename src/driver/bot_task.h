#pragma once
// The bot's plays, one frame at a time. A play is written as plain code that waits
// for frames (`co_await bot.frames(n)`) and for other plays (`co_await bot.tap(o)`);
// whoever runs it decides when each frame happens: straight on in a headless run or
// the window's demo, one per animation callback in a browser, which may not block.
//
// A task starts when it is awaited (or, for the outermost one, when a `Play` first
// runs it) and hands control back to its awaiter when it ends. No coroutine resumes
// another itself: each names the next one to its runner's `Resumer`, which resumes
// them in turn. So the stack stays flat however many steps end without waiting for
// a frame, and no tail calls are needed (WebAssembly has them only in new browsers).
#include <coroutine>
#include <exception>
#include <optional>
#include <utility>

namespace mg {

template <class T> class Task;

// Resumes the coroutines of one play, one after the other, until one waits for a frame.
struct Resumer {
    std::coroutine_handle<> next;
    void run() {
        while (std::coroutine_handle<> h = std::exchange(next, {})) h.resume();
    }
};

namespace detail {

struct TaskPromiseBase {
    std::coroutine_handle<> continuation; // none for the outermost task
    Resumer* resumer = nullptr;
    std::exception_ptr error;

    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        template <class P> void await_suspend(std::coroutine_handle<P> done) noexcept {
            done.promise().resumer->next = done.promise().continuation;
        }
        void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void unhandled_exception() noexcept { error = std::current_exception(); }
};

template <class T> struct TaskPromise : TaskPromiseBase {
    std::optional<T> value;
    void return_value(T v) { value = std::move(v); }
    T take() { return std::move(*value); }
};

template <> struct TaskPromise<void> : TaskPromiseBase {
    void return_void() noexcept {}
    void take() noexcept {}
};

} // namespace detail

template <class T = void> class [[nodiscard]] Task {
public:
    struct promise_type : detail::TaskPromise<T> {
        Task get_return_object() { return Task(std::coroutine_handle<promise_type>::from_promise(*this)); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Task(Task&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Task& operator=(Task other) noexcept {
        std::swap(handle_, other.handle_);
        return *this;
    }
    ~Task() {
        if (handle_) handle_.destroy();
    }

    // Awaiting a task runs it to its end, frames and all, then gives its result.
    bool await_ready() const noexcept { return false; }
    template <class P> void await_suspend(std::coroutine_handle<P> awaiter) noexcept {
        handle_.promise().continuation = awaiter;
        handle_.promise().resumer = awaiter.promise().resumer;
        handle_.promise().resumer->next = handle_;
    }
    T await_resume() { return result(); }

    // Makes this the outermost task of a play that `resumer` runs, and names it next.
    void startWith(Resumer& resumer) {
        handle_.promise().resumer = &resumer;
        resumer.next = handle_;
    }
    bool done() const { return handle_.done(); }
    // The result of a task that has ended; rethrows what escaped it.
    T result() {
        if (handle_.promise().error) std::rethrow_exception(handle_.promise().error);
        return handle_.promise().take();
    }

private:
    explicit Task(Handle h) : handle_(h) {}
    Handle handle_;
};

} // namespace mg
