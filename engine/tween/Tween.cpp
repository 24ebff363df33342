/*
 * Carries out the calls made on a tween handle. Each one looks the record up afresh through slot()
 * and skips its work when that gives null; setters then write to the record or to its cold part,
 * which the system holds. Waiting in a routine is built on the completion callback: await_suspend
 * wraps the one already set and adds the wake-up.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <memory>

#include "engine/core/Scheduler.h"
#include "engine/tween/TweenSystem.h"

namespace engine {

namespace {

// Held by the completion of a tween a routine waits for: completing wakes the routine; dropping the
// completion unrun (the tween was killed or lost its target, and its record is swept) stops it.
struct TweenRoutineWaker {
    Scheduler* scheduler;
    RoutineId routine;
    bool woken = false;
    TweenRoutineWaker(Scheduler* s, RoutineId id) : scheduler(s), routine(id) {}
    // A copy destroyed with woken still false would stop a routine that is still waiting.
    TweenRoutineWaker(const TweenRoutineWaker&) = delete;
    TweenRoutineWaker& operator=(const TweenRoutineWaker&) = delete;
    ~TweenRoutineWaker() {
        if (!woken) scheduler->stop(routine);
    }
};

}  // namespace

Tween::Tween(TweenSystem* system, std::uint32_t index, std::uint64_t serial)
    : system_(system), index_(index), serial_(serial) {}

// Null when the system is gone as well as when it finds no record for this index and serial, so
// callers need one test.
tweendetail::Slot* Tween::slot() const {
    TweenSystem* s = system_.get();
    return s ? s->find(index_, serial_) : nullptr;
}

bool Tween::isActive() const {
    return slot() != nullptr;
}

bool Tween::await_suspend(Routine::Handle routine) {
    tweendetail::Slot* s = slot();
    Routine::promise_type& promise = routine.promise();
    if (!s || !promise.scheduler) return false;  // nothing to wait for: go on at once
    promise.wait = {RoutineWait::Kind::Signal, TimeMode::Scaled, 0};
    // std::function needs a copyable callable and the waker is not one, so it is shared; its
    // destructor runs when the last copy of the completion goes.
    auto waker = std::make_shared<TweenRoutineWaker>(promise.scheduler, promise.id);
    std::function<void()>& completion = system_->cold(*s).onComplete;
    // The earlier completion moves into the new one and runs first. If it holds another routine's
    // waker, both routines wake, in the order they began to wait.
    completion = [first = std::move(completion), waker] {
        if (first) first();
        // Set before waking, so that dropping the completion while the routine runs does not stop
        // it.
        waker->woken = true;
        waker->scheduler->wake(waker->routine);
    };
    return true;
}

void Tween::kill(bool complete) {
    if (tweendetail::Slot* s = slot()) system_->kill(*s, complete);
}

Tween& Tween::setEase(Ease ease) {
    if (auto* s = slot()) s->ease = ease;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
    // NaN and infinite delays count as none, like negative ones.
    if (auto* s = slot()) s->delay = std::isfinite(seconds) && seconds > 0 ? seconds : 0.0f;
    return *this;
}

Tween& Tween::setLoops(int count, LoopType type) {
    if (auto* s = slot()) {
        s->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        s->loopType = type;
    }
    return *this;
}

Tween& Tween::setRelative(bool on) {
    if (auto* s = slot()) system_->cold(*s).relative = on;
    return *this;
}

Tween& Tween::setSpeedBased(bool on) {
    if (auto* s = slot()) system_->cold(*s).speedBased = on;
    return *this;
}

Tween& Tween::setUnscaled(bool on) {
    if (auto* s = slot()) s->unscaled = on;
    return *this;
}

Tween& Tween::setTimeScale(float scale) {
    if (auto* s = slot()) s->timeScale = std::isfinite(scale) && scale > 0 ? scale : 0.0f;
    return *this;
}

Tween& Tween::setTarget(const Referable& target) {
    if (auto* s = slot()) system_->retarget(*s, target);
    return *this;
}

Tween& Tween::onUpdate(std::function<void()> fn) {
    if (auto* s = slot()) {
        // Must be read before fn is moved from on the next line.
        s->hasUpdate = static_cast<bool>(fn);
        system_->cold(*s).onUpdate = std::move(fn);
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    // Overwriting destroys the old callback along with any waker it holds, and that waker's
    // destructor stops the waiting routine.
    if (auto* s = slot()) system_->cold(*s).onComplete = std::move(fn);
    return *this;
}

}  // namespace engine
