#pragma once
// An object's transform and state and a component's enabled flag, read and written by name as
// the `get`, `field` and `set` commands see them. Vectors are [x, y, z]; rotation is world Euler
// degrees.
#include <optional>
#include <string>

#include "automation/protocol/ObjectJson.h"

namespace engine {
class Component;
class SceneObject;
}  // namespace engine

namespace automation {

// "position, localPosition, rotation, localScale or active", for messages.
extern const char* const kObjectStateNames;

bool isObjectState(const std::string& name);
// Null when `name` is not one of the object's states.
std::optional<OJson> readObjectState(const engine::SceneObject& object, const std::string& name);
// "" on success, else what was expected. The name must be one of the object's states.
std::string writeObjectState(engine::SceneObject& object, const std::string& name, const engine::Json& value);

// The flag a component is switched with ("enabled"); "" on success, else what was expected.
std::string writeEnabled(engine::Component& component, const engine::Json& value);

}  // namespace automation
