/*
 * Animates scene objects by keeping a list of entries, each with a target handle, a duration and a
 * function that applies progress from 0 to 1. Creating a tween only adds an entry; tweenStep then
 * advances the entries, runs completion callbacks and removes the finished ones. A Tween is a
 * light ticket of system pointer and id, through which options are set after creation.
 */
#pragma once
// Stand-in: a small tween system with the calls the game core uses (scale, move, punch scale,
// free float, kill by target). Ease: out-quad for all.
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Service.h"

namespace engine {

class TweenSystem;

class Tween {
public:
    Tween() = default;
    Tween(TweenSystem* s, std::uint64_t id) : sys_(s), id_(id) {}
    inline Tween& onComplete(std::function<void()> fn);
    inline Tween& setUnscaled(bool on = true);
    inline bool isActive() const;

private:
    TweenSystem* sys_ = nullptr;
    std::uint64_t id_ = 0;
};

class TweenSystem : public Service {
public:
    explicit TweenSystem(Runtime& rt) : rt_(rt) {}

    Tween scale(SceneObject& o, Vec3 to, float duration) {
        // The start is captured when the tween is created, so a scale set beforehand counts, while
        // later changes are overwritten by the next step.
        Vec3 from = o.localScale();
        return add(o, duration, [from, to](SceneObject& ob, float t) {
            // Uses the exact target at the end, so rounding in the interpolation leaves no small
            // error.
            ob.setLocalScale(t >= 1 ? to : Vec3::lerp(from, to, ease(t)));
        });
    }
    Tween move(SceneObject& o, Vec3 to, float duration) {
        Vec3 from = o.position();
        return add(o, duration, [from, to](SceneObject& ob, float t) {
            ob.setPosition(t >= 1 ? to : Vec3::lerp(from, to, ease(t)));
        });
    }
    Tween punchScale(SceneObject& o, Vec3 punch, float duration, int vibrato = 10, float /*elasticity*/ = 1) {
        Vec3 from = o.localScale();
        return add(o, duration, [from, punch, vibrato](SceneObject& ob, float t) {
            // A sine wave that fades out linearly and ends exactly at the starting scale. With
            // vibrato 10 it makes five full swings; at t = 0.05 the sine is 1 and the offset is
            // 0.95 of punch.
            float k = t >= 1 ? 0 : std::sin(t * 3.14159265f * static_cast<float>(vibrato)) * (1 - t);
            ob.setLocalScale(from + punch * k);
        });
    }
    // Marks the target's tweens as dead and returns how many there were. Without complete, the
    // object stays as it is and the completion callback does not run; with it, the end state is
    // applied before the callback.
    int kill(const Referable& target, bool complete = false) {
        int n = 0;
        for (auto& e : tweens_)
            if (!e.dead && e.target.raw() == &target) {
                e.dead = true;
                ++n;
                if (complete) {
                    if (auto* o = static_cast<SceneObject*>(e.target.raw())) e.apply(*o, 1);
                    if (e.done) e.done();
                }
            }
        return n;
    }
    std::size_t activeCount() const {
        std::size_t n = 0;
        for (auto& e : tweens_) n += e.dead ? 0 : 1;
        return n;
    }
    void tweenStep() override {
        auto& time = rt_.time();
        // Goes by index and rereads the size because a callback may add tweens, which can move the
        // whole vector. Tweens added that way are advanced in this same step.
        for (std::size_t i = 0; i < tweens_.size(); ++i) {
            if (tweens_[i].dead) continue;
            auto* o = static_cast<SceneObject*>(tweens_[i].target.raw());
            if (!o) {
                tweens_[i].dead = true;
                continue;
            }
            tweens_[i].elapsed += tweens_[i].unscaled ? time.unscaledDeltaTime() : time.deltaTime();
            // A duration of zero or less finishes at the first step instead of dividing by zero.
            float t = tweens_[i].duration > 0 ? tweens_[i].elapsed / tweens_[i].duration : 1;
            if (t > 1) t = 1;
            tweens_[i].apply(*o, t);
            if (t >= 1) {
                // Marked before the callback runs, so the finished tween already counts as
                // inactive there. The callback is copied first because adding a tween inside it
                // may relocate the entry that holds it.
                tweens_[i].dead = true;
                auto done = tweens_[i].done;
                if (done) done();
            }
        }
        // Removal waits until the loop is over, so the indexes above stay valid.
        std::erase_if(tweens_, [](const Entry& e) { return e.dead; });
    }

private:
    friend class Tween;
    struct Entry {
        std::uint64_t id;
        HandleBase target;
        float duration, elapsed = 0;
        bool unscaled = false, dead = false;
        std::function<void(SceneObject&, float)> apply;
        std::function<void()> done;
    };
    // Starts fast and slows toward the end: t = 0.5 gives 0.75.
    static float ease(float t) { return t * (2 - t); }
    Tween add(SceneObject& o, float duration, std::function<void(SceneObject&, float)> apply) {
        tweens_.push_back({++next_, HandleBase(&o), duration, 0, false, false, std::move(apply), {}});
        return Tween(this, next_);
    }
    // The pointer holds only until the list next changes, which is why Tween stores the id and
    // searches again on each call.
    Entry* find(std::uint64_t id) {
        for (auto& e : tweens_)
            if (e.id == id && !e.dead) return &e;
        return nullptr;
    }
    Runtime& rt_;
    std::vector<Entry> tweens_;
    std::uint64_t next_ = 0;
};

Tween& Tween::onComplete(std::function<void()> fn) {
    // Does nothing once the tween has finished or been killed; a second call replaces the earlier
    // callback.
    if (auto* e = sys_ ? sys_->find(id_) : nullptr) e->done = std::move(fn);
    return *this;
}
Tween& Tween::setUnscaled(bool on) {
    if (auto* e = sys_ ? sys_->find(id_) : nullptr) e->unscaled = on;
    return *this;
}
bool Tween::isActive() const { return sys_ && sys_->find(id_); }

}  // namespace engine
