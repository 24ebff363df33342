#pragma once
// A button: the pointer going down and coming up again over the same button clicks it, if it is
// interactable. Clicks raise onClick (for game code) and run the content's ClickBindings on the
// button's object (for bindings written in scene files), in that order.
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/ui/PointerHandler.h"

namespace engine {

class Button : public PointerHandler {
  public:
    bool interactable = true;
    Event<> onClick;

    Button() = default;
    // A copy (template instance) starts without the original's subscribers.
    Button(const Button& o) : PointerHandler(o), interactable(o.interactable) {}

    // Held down by the pointer right now.
    bool pressed() const { return pressed_; }
    // What a click does, without the pointer; false (and nothing happens) when not interactable or
    // not active.
    bool click();

    bool takesPress() const override { return true; }
    void pointerDown(const PointerEvent&) override { pressed_ = true; }
    void pointerUp(const PointerEvent&) override { pressed_ = false; }
    void pointerClick(const PointerEvent&) override { click(); }
    void onDisable() override { pressed_ = false; }

    static void reflect(TypeBuilder<Button>& t);

  private:
    bool pressed_ = false;
};

}  // namespace engine
