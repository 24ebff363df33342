/*
 * Turns a pointer drag into an axis pair no longer than 1. pointerDown() fixes the centre,
 * follow() measures the pointer from it, and recentre() lets go; the last two hand over to
 * publish(), which writes the input and moves the base and handle. follow() is ignored unless a
 * press came first.
 */
#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void Joystick::reflect(TypeBuilder<Joystick>& t) {
    t.field("handleRange", &Joystick::handleRange)
        .field("deadZone", &Joystick::deadZone)
        .field("floating", &Joystick::floating)
        .field("writeInput", &Joystick::writeInput)
        .field("handle", &Joystick::handle)
        .field("base", &Joystick::base)
        .field("axes", &Joystick::axes_)
        .field("held", &Joystick::held_);
}

float Joystick::radius() const {
    auto* rt = getComponent<RectTransform>();
    if (!rt) return 0;
    ScreenRect r = rt->screenRect();
    // The shorter side counts: a 200x100 rectangle with handleRange 1 gives a radius of 50.
    return handleRange * 0.5f * std::min(r.width, r.height);
}

void Joystick::pointerDown(const PointerEvent& e) {
    auto* rt = getComponent<RectTransform>();
    if (!rt) {
        object().logError("Joystick has no RectTransform");
        return;
    }
    // Centre and held flag must be set before follow(), which reads both.
    centre_ = floating ? e.position : rt->screenRect().center();
    held_ = true;
    follow(e.position);
}

void Joystick::follow(Vec2 pointer) {
    if (!held_) return;
    float r = radius();
    Vec2 a = r > 0 ? (pointer - centre_) / r : Vec2{};
    float len = a.length();
    if (len > 1) a = a / len;
    // Tests the length from before the clamp: at radius 50 a pull of 8 pixels is 0.16, which a
    // dead zone of 0.2 turns into zero.
    if (len < deadZone) a = {};
    axes_ = a;
    publish();
}

void Joystick::recentre() {
    // An idle joystick publishes nothing here, so it does not overwrite the run's joystick input
    // with zero.
    bool was = held_ || axes_ != Vec2{};
    // Released before publish(), so a floating base returns to the rectangle's centre.
    held_ = false;
    axes_ = {};
    if (was) publish();
}

Vec2 Joystick::centre() const {
    if (floating && held_) return centre_;
    auto* rt = getComponent<RectTransform>();
    return rt ? rt->screenRect().center() : Vec2{};
}

void Joystick::publish() {
    if (writeInput && hasObject() && object().scene()) input().setJoystick(axes_);
    Vec2 c = centre();
    if (base && base->hasObject()) {
        Vec3 b = base->object().position();
        base->object().setPosition({c.x, c.y, b.z});
    }
    if (!handle || !handle->hasObject()) return;
    Vec2 offset = axes_ * radius();
    Vec3 p = handle->object().position();
    // The handle sits at the joystick's centre plus the deflection, in screen pixels.
    handle->object().setPosition({c.x + offset.x, c.y + offset.y, p.z});
}

}  // namespace engine
