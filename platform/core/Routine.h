#pragma once
// Timed routines: C++20 coroutines owned by a behaviour. A routine runs
// synchronously up to its first wait; the engine resumes it at the frame
// point its wait names. Routines end when their node is deactivated or
// destroyed, when stopped by handle or by name, or when an exception escapes
// them: the engine logs it with the behaviour's and the routine's names and
// the frame goes on.
//
//     Routine Car::Freeze() {
//         co_await WaitForSeconds(3.0f);
//         ...
//     }
//     StartRoutine("Freeze", &Car::Freeze);

#include <coroutine>
#include <cstdint>
#include <exception>
#include <source_location>
#include <utility>

namespace zd {

enum class WaitKind : std::uint8_t {
    None,         // running, or not yet started
    NextFrame,    // after the next frame's Update
    Seconds,      // scaled seconds, checked after Update
    RealSeconds,  // real seconds, checked after Update
    EndOfFrame,   // after the frame's GUI pass
    FixedStep,    // after the next fixed step
    Routine,      // until another routine ends
};

class RoutineScheduler;

class Routine {
  public:
    struct promise_type {
        // The routine's function, for messages about a routine started without a name.
        promise_type(std::source_location where = std::source_location::current())
            : function(where.function_name()) {}

        RoutineScheduler* scheduler = nullptr;
        WaitKind wait = WaitKind::None;
        double waitSeconds = 0.0;
        std::uint64_t waitFor = 0;  // routine id, for WaitKind::Routine
        const char* function;
        std::exception_ptr failure;  // what escaped the routine; the scheduler logs it and ends the routine

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

  private:
    Handle handle_;
};

// A started routine; stays valid (and reads as finished) after it ends.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double seconds = 0.0;
    std::uint64_t target = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        auto& p = h.promise();
        p.wait = kind;
        p.waitSeconds = seconds;
        p.waitFor = target;
    }
    void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter NextFrame() {
    return {WaitKind::NextFrame};
}
inline detail::WaitAwaiter WaitForSeconds(double seconds) {
    return {WaitKind::Seconds, seconds};
}
inline detail::WaitAwaiter WaitForSecondsRealtime(double seconds) {
    return {WaitKind::RealSeconds, seconds};
}
inline detail::WaitAwaiter WaitForEndOfFrame() {
    return {WaitKind::EndOfFrame};
}
inline detail::WaitAwaiter WaitForPhysicsStep() {
    return {WaitKind::FixedStep};
}
// Waits until a routine started with StartRoutine has ended.
inline detail::WaitAwaiter WaitForRoutine(RoutineHandle r) {
    return {WaitKind::Routine, 0.0, r.id};
}

}  // namespace zd
