#pragma once
// Runs hosted routines and delayed / repeated calls at the frame's routine step.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"

namespace engine {

class Component;
class Log;
class Time;

class Scheduler {
  public:
    Scheduler(const Time& time, Log& log) : time_(time), log_(log) {}
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Routines. A null host makes a routine that only ends by itself or by stop().
    RoutineId start(Component* host, Routine routine);
    void stop(RoutineId id);
    void stopAll(const Component* host);
    bool isRunning(RoutineId id) const;
    // Resumes a routine that waits for a signal, now: from wherever the signal is raised in the
    // frame (a tween's completion runs it inside the tween step). Does nothing for a routine that
    // has ended or waits for something else; a routine whose host is gone is stopped instead.
    void wake(RoutineId id);
    std::size_t routineCount() const;

    // Delayed calls: after `delay`, then every `interval` seconds when interval > 0.
    using CallId = std::uint64_t;
    CallId invoke(Component* host, std::string name, double delay, double interval, TimeMode mode,
                  std::function<void()> fn);
    void cancel(CallId id);
    void cancelInvoke(const Component* host, std::string_view name);  // every call of that name
    void cancelAllInvokes(const Component* host);
    bool isInvoking(const Component* host, std::string_view name) const;

    // A running routine or pending call of one host, as tools and automation report it.
    struct Task {
        enum class Kind { Routine, Call } kind = Kind::Routine;
        std::string_view name;  // a call's name
        double elapsed = 0;     // a routine: real seconds since it started
        double remaining = -1;  // seconds until it resumes or the call runs; -1: next frame or signal
        double interval = 0;    // a repeated call's
    };
    void forEachTaskOf(const Component& host, const std::function<void(const Task&)>& fn) const;

    // The frame's routine step.
    void update();
    // Drops everything (the end of a run).
    void clear();

  private:
    struct RoutineEntry {
        RoutineId id;
        const Component* host;
        HandleBase hostHandle;
        Routine::Handle coro;
        std::int64_t suspendedFrame;
        double resumeAt;
        bool dead = false;
        double startedAt = 0;  // unscaled time
    };
    struct CallEntry {
        CallId id;
        const Component* host;
        HandleBase hostHandle;
        std::string name;
        double due;
        double interval;
        TimeMode mode;
        std::function<void()> fn;
        bool dead = false;
    };

    double clock(TimeMode m) const;
    bool hostGone(const RoutineEntry& e) const { return e.host && !e.hostHandle; }
    // Resumes until the next wait; returns false when the routine has finished.
    bool resume(RoutineEntry& e);
    // Stores what resume(e) of routines_[i] left: where it waits now, or its end.
    void settle(std::size_t i, const RoutineEntry& e, bool alive);
    void reportError(const Component* host, const std::string& what, const char* where);
    void destroyEntry(RoutineEntry& e);

    const Time& time_;
    Log& log_;
    std::vector<RoutineEntry> routines_;
    std::vector<CallEntry> calls_;
    std::uint64_t nextId_ = 0;
};

}  // namespace engine
