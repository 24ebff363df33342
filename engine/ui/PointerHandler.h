#pragma once
// The base of UI components that react to the pointer. UiSystem finds, from the topmost element
// under the pointer upwards through its ancestors, the first object with a handler that takes
// presses (down, up, click) and, separately, the first with one that takes drags, and delivers to
// every such handler on that object.
#include "engine/core/Component.h"
#include "engine/math/Vec.h"

namespace engine {

struct PointerEvent {
    Vec2 position;       // screen pixels
    Vec2 pressPosition;  // where the pointer went down
    Vec2 delta;          // movement since the previous event of this press
};

class PointerHandler : public Component {
  public:
    virtual bool takesPress() const { return false; }
    virtual bool takesDrag() const { return false; }
    // Pixels the pointer must travel before a drag begins; a drag taken by another object than the
    // press cancels the press (no click).
    virtual float dragThreshold() const { return 10.0f; }

    virtual void pointerDown(const PointerEvent&) {}
    virtual void pointerUp(const PointerEvent&) {}  // to the pressed handler, wherever the pointer is
    virtual void pointerClick(const PointerEvent&) {}
    virtual void beginDrag(const PointerEvent&) {}
    virtual void drag(const PointerEvent&) {}
    virtual void endDrag(const PointerEvent&) {}
};

}  // namespace engine
