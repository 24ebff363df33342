#include "engine/ui/Joystick.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

void Joystick::reflect(TypeBuilder<Joystick>& t) {
    t.field("handleRange", &Joystick::handleRange)
        .field("deadZone", &Joystick::deadZone)
        .field("floating", &Joystick::floating)
        .field("writeInput", &Joystick::writeInput)
        .field("handle", &Joystick::handle)
        .field("axes", &Joystick::axes_)
        .field("held", &Joystick::held_);
}

float Joystick::radius() const {
    auto* rt = getComponent<RectTransform>();
    if (!rt) return 0;
    ScreenRect r = rt->screenRect();
    return handleRange * 0.5f * std::min(r.width, r.height);
}

void Joystick::pointerDown(const PointerEvent& e) {
    auto* rt = getComponent<RectTransform>();
    if (!rt) {
        object().logError("Joystick has no RectTransform");
        return;
    }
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
    if (len < deadZone) a = {};
    axes_ = a;
    publish();
}

void Joystick::recentre() {
    bool was = held_ || axes_ != Vec2{};
    held_ = false;
    axes_ = {};
    if (was) publish();
}

void Joystick::publish() {
    if (writeInput && hasObject() && object().scene()) input().setJoystick(axes_);
    auto* rt = getComponent<RectTransform>();
    if (!handle || !handle->hasObject() || !rt) return;
    Vec2 offset = axes_ * radius();
    Vec3 p = handle->object().position();
    // The handle sits at the joystick's centre plus the deflection, in screen pixels.
    Vec2 c = floating && held_ ? centre_ : rt->screenRect().center();
    handle->object().setPosition({c.x + offset.x, c.y + offset.y, p.z});
}

}  // namespace engine
