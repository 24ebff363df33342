/*
 * Keeps two lists, suspended coroutine routines and timed calls, and advances both from update().
 * A routine runs in slices: resume() drives it to its next wait and settle() writes the result
 * back to the stored entry, whether the slice came from update() or from wake(). User code run
 * here may start, stop or cancel entries, so stopping marks them dead and update() sweeps the dead
 * ones out after each loop. An entry with a host is dropped once the host's handle no longer
 * resolves.
 */
#include "engine/core/Scheduler.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine {

Scheduler::~Scheduler() {
    clear();
}

void Scheduler::clear() {
    for (auto& e : routines_) destroyEntry(e);
    routines_.clear();
    calls_.clear();
}

double Scheduler::clock(TimeMode m) const {
    return m == TimeMode::Scaled ? time_.time() : time_.unscaledTime();
}

void Scheduler::destroyEntry(RoutineEntry& e) {
    // Marked dead before the running check, so a routine stopped inside its own step is already
    // skipped by lookups, and settle() sees the mark and frees the frame.
    e.dead = true;
    // A routine that is stopped from inside its own step (by itself, or by whatever that step
    // calls) is destroyed by whoever resumed it, once that step has returned.
    if (e.coro && e.coro.promise().running) return;
    if (e.coro) e.coro.destroy();
    // Emptying the handle keeps a later settle() or clear() from destroying the same frame twice.
    e.coro = {};
}

void Scheduler::reportError(const Component* host, const std::string& what, const char* where) {
    log_.error(std::string("Exception in ") + where + (host ? " of " + host->describe() : std::string()) +
               ": " + what);
}

// Works on the caller's entry, normally a copy, because the step may grow routines_ and move the
// stored one. False means the frame is finished or threw and the caller must destroy it.
bool Scheduler::resume(RoutineEntry& e) {
    auto coro = e.coro;
    // Cleared first, so a step that sets no new wait isn't held by the previous one.
    coro.promise().wait = {};
    coro.promise().running = true;
    coro.resume();
    coro.promise().running = false;
    if (auto err = coro.promise().error) {
        coro.promise().error = nullptr;
        try {
            std::rethrow_exception(err);
        } catch (const std::exception& ex) {
            reportError(e.host, ex.what(), "a routine");
        } catch (...) {
            reportError(e.host, "unknown exception", "a routine");
        }
        // An exception ends the routine: it is logged and reported like a normal finish.
        return false;
    }
    if (coro.done()) return false;
    const RoutineWait& w = coro.promise().wait;
    e.suspendedFrame = time_.frameCount();
    // The deadline counts from the moment of suspension, on the clock the wait chose: at 2.0 s a
    // wait of 0.5 s gives 2.5.
    e.resumeAt = w.kind == RoutineWait::Kind::Seconds ? clock(w.mode) + w.seconds : 0;
    return true;
}

// Returns 0 for an empty routine; real ids start at 1. A routine that finishes in its first step
// still gets an id, but isRunning() is false for it.
RoutineId Scheduler::start(Component* host, Routine routine) {
    Routine::Handle h = routine.release();
    if (!h) return 0;
    RoutineEntry e{++nextId_, host, HandleBase(host), h, time_.frameCount(), 0};
    e.startedAt = time_.unscaledTime();
    RoutineId id = e.id;
    h.promise().scheduler = this;
    h.promise().id = id;
    // The routine runs to its first wait now; it may start or stop other routines meanwhile,
    // so it is only stored once it has suspended.
    if (!resume(e)) {
        h.destroy();
        return id;
    }
    routines_.push_back(e);
    return id;
}

void Scheduler::forEachTaskOf(const Component& host, const std::function<void(const Task&)>& fn) const {
    for (const RoutineEntry& e : routines_) {
        if (e.dead || e.host != &host || hostGone(e)) continue;
        Task t;
        t.elapsed = time_.unscaledTime() - e.startedAt;
        const RoutineWait& w = e.coro.promise().wait;
        // Other waits keep the default of -1; an overdue one shows 0 rather than a negative time.
        if (w.kind == RoutineWait::Kind::Seconds) t.remaining = std::max(0.0, e.resumeAt - clock(w.mode));
        fn(t);
    }
    for (const CallEntry& c : calls_) {
        if (c.dead || c.host != &host || (c.host && !c.hostHandle)) continue;
        Task t;
        t.kind = Task::Kind::Call;
        t.name = c.name;
        t.remaining = std::max(0.0, c.due - clock(c.mode));
        t.interval = c.interval;
        fn(t);
    }
}

void Scheduler::stop(RoutineId id) {
    for (auto& e : routines_)
        if (e.id == id && !e.dead) destroyEntry(e);
}

// Hosts are compared by address, so null stops the routines that have no host.
void Scheduler::stopAll(const Component* host) {
    for (auto& e : routines_)
        if (e.host == host && !e.dead) destroyEntry(e);
}

void Scheduler::wake(RoutineId id) {
    auto it = std::find_if(routines_.begin(), routines_.end(),
                           [id](const RoutineEntry& e) { return e.id == id && !e.dead; });
    if (it == routines_.end() || it->coro.promise().wait.kind != RoutineWait::Kind::Signal) return;
    if (hostGone(*it)) {
        destroyEntry(*it);
        return;
    }
    // An index and a copy are taken because the resumed step may reallocate routines_, which would
    // invalidate the iterator.
    const auto i = static_cast<std::size_t>(it - routines_.begin());
    RoutineEntry e = *it;
    settle(i, e, resume(e));
}

void Scheduler::settle(std::size_t i, const RoutineEntry& e, bool alive) {
    // resume() may have grown the vector or stopped this very routine.
    RoutineEntry& slot = routines_[i];
    if (slot.dead || !alive) {
        // The handle is still set here if the routine finished, or was stopped while running and
        // so left alone by destroyEntry().
        if (slot.coro) slot.coro.destroy();
        slot.coro = {};
        slot.dead = true;
    } else {
        slot.suspendedFrame = e.suspendedFrame;
        slot.resumeAt = e.resumeAt;
    }
}

bool Scheduler::isRunning(RoutineId id) const {
    return std::any_of(routines_.begin(), routines_.end(),
                       [&](const RoutineEntry& e) { return e.id == id && !e.dead; });
}

std::size_t Scheduler::routineCount() const {
    return static_cast<std::size_t>(
        std::count_if(routines_.begin(), routines_.end(), [](const RoutineEntry& e) { return !e.dead; }));
}

// A negative delay counts as zero. Ids come from the same counter as routine ids, so the two never
// share a number.
Scheduler::CallId Scheduler::invoke(Component* host, std::string name, double delay, double interval,
                                    TimeMode mode, std::function<void()> fn) {
    calls_.push_back({++nextId_, host, HandleBase(host), std::move(name), clock(mode) + std::max(0.0, delay),
                      interval, mode, std::move(fn)});
    return nextId_;
}

void Scheduler::cancel(CallId id) {
    // Marked rather than erased, since the cancel may come from a call that update() is running at
    // that index.
    for (auto& c : calls_)
        if (c.id == id) c.dead = true;
}

void Scheduler::cancelInvoke(const Component* host, std::string_view name) {
    for (auto& c : calls_)
        if (c.host == host && c.name == name) c.dead = true;
}

void Scheduler::cancelAllInvokes(const Component* host) {
    for (auto& c : calls_)
        if (c.host == host) c.dead = true;
}

bool Scheduler::isInvoking(const Component* host, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(),
                       [&](const CallEntry& c) { return !c.dead && c.host == host && c.name == name; });
}

void Scheduler::update() {
    const std::int64_t frame = time_.frameCount();
    // Entries added while this runs are left for the next frame.
    const std::size_t nRoutines = routines_.size();
    for (std::size_t i = 0; i < nRoutines; ++i) {
        if (routines_[i].dead) continue;
        if (hostGone(routines_[i])) {
            destroyEntry(routines_[i]);
            continue;
        }
        RoutineEntry e = routines_[i];
        // A routine that suspended in this frame waits for a later one: started in frame 10, it
        // resumes in frame 11 at the earliest.
        if (frame <= e.suspendedFrame) continue;
        const RoutineWait& w = e.coro.promise().wait;
        if (w.kind == RoutineWait::Kind::Signal) continue;
        // The small tolerance stops rounding in the summed clock from delaying a due routine by a
        // frame.
        if (w.kind == RoutineWait::Kind::Seconds && clock(w.mode) + 1e-9 < e.resumeAt) continue;
        settle(i, e, resume(e));
    }
    std::erase_if(routines_, [](const RoutineEntry& e) { return e.dead; });

    // Counted after the routines have run, so a zero-delay call they add runs in this same update;
    // calls added by calls wait for the next.
    const std::size_t nCalls = calls_.size();
    for (std::size_t i = 0; i < nCalls; ++i) {
        if (calls_[i].dead) continue;
        if (calls_[i].host && !calls_[i].hostHandle) {
            calls_[i].dead = true;
            continue;
        }
        if (clock(calls_[i].mode) + 1e-9 < calls_[i].due) continue;
        // Rescheduled or retired before it runs, so a cancel from inside the call holds. The next
        // time follows from the due time, not from now: due 1.0 with interval 0.5, run at 1.2, is
        // next due at 1.5. After a long frame, missed repeats run one per update.
        if (calls_[i].interval > 0)
            calls_[i].due += calls_[i].interval;
        else
            calls_[i].dead = true;
        auto fn = calls_[i].fn;  // the call may add calls and reallocate the vector
        const Component* host = calls_[i].host;
        try {
            fn();
        } catch (const std::exception& ex) {
            reportError(host, ex.what(), "a delayed call");
        } catch (...) {
            reportError(host, "unknown exception", "a delayed call");
        }
    }
    std::erase_if(calls_, [](const CallEntry& c) { return c.dead; });
}

}  // namespace engine
