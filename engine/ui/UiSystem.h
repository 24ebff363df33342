#pragma once
// Hit testing and pointer dispatch for the UI. Its inputStep runs right after the frame's input is
// applied, before any component's update, so game code sees this frame's clicks already delivered
// and can ask isPointerOverUi() to ignore touches the UI took.
//
// The topmost element under a point: root canvases from the highest sortOrder down (equal orders:
// the later canvas in scene order is on top), and inside a canvas later siblings above earlier
// ones and children above their parent. Only objects active in the hierarchy with an enabled
// Graphic whose raycastTarget is on can be hit; a ScrollList with clipChildren hides the parts of
// its children outside its rectangle.
//
// A press goes to the first object, from the hit element up through its ancestors, with a handler
// that takes presses (Button, PointerDownTrigger, InputField, Joystick); a drag to the first with
// one that takes drags (ScrollList, Joystick). Coming up over the pressed object clicks it. A
// pointer-down anywhere else ends the focused input field's edit; typed text goes to the focused
// field.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Service.h"
#include "engine/math/Vec.h"
#include "engine/presentation/Screen.h"

namespace engine {

class Canvas;
class InputField;
class PointerHandler;
class Runtime;
class SceneObject;
struct PointerEvent;

class UiSystem : public Service {
  public:
    explicit UiSystem(Runtime& runtime) : runtime_(runtime) {}

    // The run's UI system, installed when absent.
    static UiSystem& of(Runtime& runtime);
    // The run's screen, installed with its default size when absent.
    static Screen& screenOf(Runtime& runtime);

    // The topmost hit element at a screen point, or null.
    SceneObject* elementAt(Vec2 screenPoint) const;
    // Whether the primary pointer is over a UI element now.
    bool isPointerOverUi() const;
    // Root canvases of the active and the surviving scene, bottom first.
    std::vector<Canvas*> canvases() const;

    InputField* focusedField() const;
    void setFocus(InputField* field);    // ends the previous field's edit
    void clearFocus(InputField* field);  // only when it is the focused one

    // The object that took the current press, or null.
    SceneObject* pressedObject() const;

    void inputStep() override;
    void sceneUnloading(Scene&) override;

  private:
    void pointerDown(Vec2 p);
    void pointerMoved(Vec2 p);
    void pointerUp(Vec2 p);
    void deliverText();
    PointerEvent event(Vec2 p) const;
    template <class F>
    void forPressHandlers(F&& fn);
    void cancelPress();

    Runtime& runtime_;
    Handle<SceneObject> pressed_, dragTarget_;
    Handle<InputField> focused_;
    Vec2 pressPosition_{}, lastPosition_{};
    bool clickEligible_ = false, dragging_ = false, down_ = false;
};

}  // namespace engine
