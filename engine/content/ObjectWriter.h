#pragma once
// Writes scene objects back into the content form that ObjectBuilder reads: what differs from a
// fresh object or component is written (a default pose, tag, flag or field value is left out),
// and references are written as paths that find the same target again, using "#k" where a name
// alone would find an earlier sibling of the same name.
#include <string>

#include "engine/core/TypeRegistry.h"

namespace engine {

class Scene;
class SceneObject;
class Component;

Json objectToJson(const SceneObject& object);
Json componentToJson(const Component& component);
// {"objects": [...]}
Json sceneToJson(const Scene& scene);
// {"object": {...}}
Json templateToJson(const SceneObject& root);

// The path a reference to `object` is written as.
std::string referencePath(const SceneObject& object);

}  // namespace engine
