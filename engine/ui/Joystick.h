#pragma once
// An on-screen joystick. A pointer-down on its area starts it; while held, the pointer's offset
// from the centre, divided by the radius (handleRange times half the smaller side of its
// rectangle) and clamped to the unit circle, gives the two axes; a deflection below deadZone reads
// as none. Release (or deactivation) recentres. The centre is the rectangle's centre, or the point
// of the pointer-down when floating. The axes are also written to Input::setJoystick while
// writeInput is on, and the handle, if any, follows the deflection; the base, if any, sits at the
// centre (so a floating joystick shows where the finger went down).
#include "engine/core/Reflection.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Joystick : public PointerHandler {
  public:
    float handleRange = 1;
    float deadZone = 0;
    bool floating = false;
    bool writeInput = true;
    Handle<RectTransform> handle;
    Handle<RectTransform> base;

    float horizontal() const { return axes_.x; }
    float vertical() const { return axes_.y; }
    Vec2 direction() const { return axes_; }
    bool held() const { return held_; }
    // The centre the axes are measured from, in screen pixels.
    Vec2 centre() const;
    // The radius in screen pixels that counts as full deflection.
    float radius() const;

    bool takesPress() const override { return true; }
    bool takesDrag() const override { return true; }
    float dragThreshold() const override { return 0; }
    void pointerDown(const PointerEvent& e) override;
    void drag(const PointerEvent& e) override { follow(e.position); }
    void pointerUp(const PointerEvent&) override { recentre(); }
    void onDisable() override { recentre(); }

    static void reflect(TypeBuilder<Joystick>& t);

  private:
    void follow(Vec2 pointer);
    void recentre();
    void publish();

    Vec2 centre_{};
    Vec2 axes_{};
    bool held_ = false;
};

}  // namespace engine
