// Stepped routines: C++20 coroutines that run across frames. A `Routine` is an unstarted
// routine; starting it on a component (Component::StartRoutine) runs it to its first wait inside
// the call and returns a RoutineHandle. Only the scheduler resumes routines.
//
//   co_await WaitForSeconds{0.5F};      // scaled time; resumes in the first frame at or past due
//   co_await WaitForNextFrame{};        // after the next frame's per-frame hooks
//   co_await WaitForEndOfFrame{};       // at the end of this frame (after drawing)
//   co_await WaitWhile{[&] { ... }};    // until the condition no longer holds (checked per frame)
//   co_await handle;                    // until that routine has ended
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "engine/core/Coroutine.hpp"

namespace engine {

class Scheduler;

// Identifies one run of a routine; stale handles (ended or stopped routines) are harmless.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;  // 0: none

    explicit operator bool() const { return generation != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

class [[nodiscard]] Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        RoutineHandle self;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }

private:
    friend class Scheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle Release() { return std::exchange(handle_, {}); }
    void Reset() {
        if (handle_) {
            handle_.destroy();
            handle_ = {};
        }
    }

    Handle handle_;
};

// The waits. Each is a small value that many routines may await at once; await_suspend
// returns false when there is nothing to wait for, so the routine goes on in the same step.

struct WaitForSeconds {
    float seconds = 0.0F;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

struct WaitForNextFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

struct WaitForEndOfFrame {
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

struct WaitWhile {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

struct WaitForRoutine {
    RoutineHandle target;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine) const;
    void await_resume() const noexcept {}
};

inline WaitForRoutine operator co_await(RoutineHandle target) {
    return WaitForRoutine{target};
}

}  // namespace engine
