#pragma once
// Raises onPointerDown when the pointer goes down on its object (not when it lifts), for areas that
// act the moment they are touched.
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class PointerDownTrigger : public PointerHandler {
  public:
    Event<> onPointerDown;

    PointerDownTrigger() = default;
    // A copy (template instance) starts without the original's subscribers.
    PointerDownTrigger(const PointerDownTrigger& o) : PointerHandler(o) {}

    bool takesPress() const override { return true; }
    void pointerDown(const PointerEvent&) override { onPointerDown.raise(); }

    static void reflect(TypeBuilder<PointerDownTrigger>&) {}
};

}  // namespace engine
