#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/tween/TweenSystem.h"

namespace engine {

Tween::Tween(TweenSystem* system, std::uint32_t index, std::uint64_t serial)
    : system_(system), index_(index), serial_(serial) {}

tweendetail::Slot* Tween::slot() const {
    TweenSystem* s = system_.get();
    return s ? s->find(index_, serial_) : nullptr;
}

bool Tween::isActive() const { return slot() != nullptr; }

void Tween::kill(bool complete) {
    if (tweendetail::Slot* s = slot()) system_->kill(*s, complete);
}

Tween& Tween::setEase(Ease ease) {
    if (auto* s = slot()) s->ease = ease;
    return *this;
}

Tween& Tween::setDelay(float seconds) {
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
        s->hasUpdate = static_cast<bool>(fn);
        system_->cold(*s).onUpdate = std::move(fn);
    }
    return *this;
}

Tween& Tween::onComplete(std::function<void()> fn) {
    if (auto* s = slot()) system_->cold(*s).onComplete = std::move(fn);
    return *this;
}

}  // namespace engine
