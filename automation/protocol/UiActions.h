#pragma once
// Touching UI elements the way a finger would: a tap at the element's screen centre goes through
// the input queue and the UI's own hit testing, and then the outcome is checked.
#include <string>

#include "engine/math/Vec.h"

namespace engine {
class Runtime;
class SceneObject;
}  // namespace engine

namespace automation {

class ScriptContext;

// The object a press at `p` goes to: from the topmost UI element under it up to the first object
// that takes presses; null when none does.
engine::SceneObject* pressTargetAt(engine::Runtime& runtime, engine::Vec2 p);

// Down, one frame, up, one frame.
void tapAt(ScriptContext& context, engine::Vec2 p);

// Each returns "" on success, else what stopped it.
std::string clickButton(ScriptContext& context, engine::SceneObject& object);
std::string pressTrigger(ScriptContext& context, engine::SceneObject& object);
std::string typeInto(ScriptContext& context, engine::SceneObject& object, const std::string& text);

}  // namespace automation
