#pragma once
// A handle to one running tween of a TweenSystem: an id and a weak reference to the system, cheap
// to copy and safe to keep after the tween has ended (every call on an ended tween does nothing,
// and isActive() reads false). Setters return the handle, so a tween is configured in one chain
// right after it is made, before the next tween step starts it:
//
//   tweens.scale(obj, Vec3{2, 2, 2}, 0.5f).setEase(Ease::Linear).setDelay(0.1f).onComplete([] { ... });
//
// A routine (engine/core/Routine.h) can wait for a tween to complete instead of passing a callback,
// so a sequence reads top to bottom:
//
//   co_await tweens.moveAxis(obj, Axis::Y, 1, 0.5f).setEase(Ease::Linear);
//   co_await tweens.scale(obj, 2, 0.25f);
//
// The routine then behaves exactly as an onComplete callback would, frame for frame:
// - It resumes inside the completion, at the same point of the tween step (or of the kill with
//   completion) where a callback would run, after the tween's own onComplete if it has one. Tweens
//   it makes there start at the next tween step, as a callback's do. After waiting for a tween bound
//   to an object or component, that target is alive; other handles need checking as in a callback.
// - A tween that ends without completing (killed without completion, or its target destroyed) drops
//   the routine, as it drops a callback: the routine never resumes, and it is stopped and destroyed
//   when the tween's record is swept (at the end of the tween step in which the tween ended, or of
//   the next one when it was killed outside a step).
// - Like any routine, it also ends with its host: its destruction or its object's deactivation,
//   which a callback would outlive. Host a sequence on a component that stays active through it.
// - The tween runs on its own clock (scaled or unscaled, with its own time scale); the routine
//   resumes when that clock completes it, whatever the routine's other waits run on.
// - Waiting for a tween that has already ended, or for an empty handle, does not wait.
// - Setting onComplete on a tween a routine waits for replaces the routine's wake-up too: the
//   routine is stopped. Set the callback before waiting.
#include <cstdint>
#include <functional>

#include "engine/core/Handle.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

namespace engine {

class TweenSystem;
namespace tweendetail {
struct Slot;
}

enum class LoopType : std::uint8_t {
    Restart,  // each play runs from the start to the end
    Yoyo,     // every other play runs back from the end to the start
};

class Tween {
  public:
    Tween() = default;

    // The curve of the tween's progress (kDefaultEase unless set). Punch and shake tweens run on
    // their own curves and ignore it; a jump eases its travel and keeps its hops on linear time.
    Tween& setEase(Ease ease);
    // Seconds to wait before the tween starts; the start value is read when the wait is over.
    Tween& setDelay(float seconds);
    // Total number of plays (-1: endless; 0 counts as 1). Completion fires after the last play.
    Tween& setLoops(int count, LoopType type = LoopType::Restart);
    // The end value is an offset from the start value instead of an absolute value.
    Tween& setRelative(bool on = true);
    // The duration given at creation is a speed (units, or degrees for rotations, per second); the
    // duration is the distance to travel over that speed, worked out when the tween starts. A speed
    // of zero or less finishes the tween at its first step. Punch and shake tweens ignore it.
    Tween& setSpeedBased(bool on = true);
    // Runs on unscaled time: it keeps going while the time scale is 0.
    Tween& setUnscaled(bool on = true);
    // This tween's own speed factor on top of the clock it runs on (negative counts as 0).
    Tween& setTimeScale(float scale);
    // Binds a value or free float tween to `target`: the tween stops silently once the target is
    // destroyed, and TweenSystem::killTweensOf(target) stops it. Bind every tween whose callbacks
    // use a scene object or component. Transform tweens are bound to their object already.
    Tween& setTarget(const Referable& target);
    // Called after each step in which the tween wrote a value (the last one included).
    Tween& onUpdate(std::function<void()> fn);
    // Called once, when the last play ends or when the tween is killed with completion.
    Tween& onComplete(std::function<void()> fn);

    // Stops the tween. With `complete` it first jumps to its end (where its last play ends; for
    // endless loops, where the current play ends) and fires onComplete; without, it stops where it
    // is and fires nothing.
    void kill(bool complete = false);
    // Waiting for its delay or running.
    bool isActive() const;

    // `co_await tween` inside a routine: waits for its completion (see the top of this file).
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle routine);
    void await_resume() const noexcept {}

  private:
    friend class TweenSystem;
    Tween(TweenSystem* system, std::uint32_t index, std::uint64_t serial);
    tweendetail::Slot* slot() const;  // the record while the tween is active

    Handle<TweenSystem> system_;
    std::uint32_t index_ = 0;
    std::uint64_t serial_ = 0;
};

}  // namespace engine
