#pragma once
// Timed routines as C++20 coroutines hosted by a component:
//
//   engine::Routine Blink::run() {
//       while (true) {
//           co_await engine::waitSeconds(0.5f);   // scaled time: holds while the time scale is 0
//           co_await engine::waitRealSeconds(1);  // real time
//           co_await engine::nextFrame();
//           co_await tweens.scale(object(), 2, 0.5f);  // until the tween completes (see Tween.h)
//       }
//   }
//   startRoutine(run());
//
// A routine runs synchronously up to its first wait when started. It ends when it returns, when it
// is stopped, when its host is destroyed or when the host's object is deactivated.
//
// Besides the timed waits, a routine may wait for a signal: something else (a tween's completion)
// resumes it through Scheduler::wake, right where that happens in the frame, or stops it.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace engine {

enum class TimeMode { Scaled, Real };

using RoutineId = std::uint64_t;
class Scheduler;

struct RoutineWait {
    enum class Kind { None, Frame, Seconds, Signal } kind = Kind::None;
    TimeMode mode = TimeMode::Scaled;
    double seconds = 0;
};

class Routine {
  public:
    struct promise_type {
        RoutineWait wait;
        std::exception_ptr error;
        Scheduler* scheduler = nullptr;  // who runs it and under which id, for signal waits
        RoutineId id = 0;
        bool running = false;  // inside a resume: stopping it now must wait until it suspends
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle release() { return std::exchange(h_, {}); }

  private:
    Handle h_;
};

// Awaitables. They only record what the routine waits for; the scheduler resumes it.
struct RoutineAwait {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
    void await_resume() const noexcept {}
};

inline RoutineAwait waitSeconds(double s) {
    return {{RoutineWait::Kind::Seconds, TimeMode::Scaled, s}};
}
inline RoutineAwait waitRealSeconds(double s) {
    return {{RoutineWait::Kind::Seconds, TimeMode::Real, s}};
}
inline RoutineAwait nextFrame() {
    return {{RoutineWait::Kind::Frame, TimeMode::Scaled, 0}};
}

}  // namespace engine
