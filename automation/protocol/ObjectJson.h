#pragma once
// JSON views of scene objects and field values as the automation protocol prints them.
#include "engine/core/TypeRegistry.h"

namespace engine {
class SceneObject;
}

namespace automation {

// Output values keep the key order they are built in.
using OJson = nlohmann::ordered_json;

// Single-precision numbers printed in their shortest form (0.1f prints as 0.1, not
// 0.10000000149011612), recursively through arrays and objects.
OJson tidyFloats(OJson value);
OJson floatJson(float v);
// A vector as a list of three numbers in their shortest single-precision form.
OJson vec3Json(engine::Vec3 v);
// Seconds to the microsecond: the frame clock sums 1/60 steps, whose last digits say nothing.
OJson secondsJson(double t);

// {"name","tag","active","activeInHierarchy","position","localPosition","localScale","rotation",
//  "children","components"}: vectors as arrays, rotation as world Euler degrees, children by name,
// components by registered type name.
OJson describeObject(const engine::SceneObject& object);

}  // namespace automation
