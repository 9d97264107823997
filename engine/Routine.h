#pragma once

#include <coroutine>
#include <functional>
#include <string>
#include <utility>

namespace engine {

class Engine;

// A timed routine: a coroutine that waits on scaled game time, on the next frame or on a
// condition, resumed by the engine once per frame after the pointer events.
//
//     Routine Blink() {
//         for (;;) { marker->setActive(!marker->activeSelf()); co_await seconds(0.5f); }
//     }
class Routine {
  public:
    struct promise_type {
        Engine* engine = nullptr;
        double wakeAt = 0;            // game time at which a seconds() wait ends
        std::uint64_t wakeFrame = 0;  // frame number from which a nextFrame() wait ends
        std::function<bool()> until;
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    Handle handle() const { return handle_; }

  private:
    void reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_{};
};

// co_await seconds(s): resume in the first frame at which s seconds of scaled game time passed.
struct WaitSeconds {
    float seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitSeconds seconds(float s) {
    return {s};
}

// co_await nextFrame(): resume in the next frame, whatever the time scale.
struct WaitFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};
inline WaitFrame nextFrame() {
    return {};
}

// co_await until(condition): resume in the first frame at which the condition holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) { h.promise().until = std::move(condition); }
    void await_resume() const noexcept {}
};
inline WaitUntil until(std::function<bool()> condition) {
    return {std::move(condition)};
}

}  // namespace engine
