/*
 * Turns a stored prototype tree into scene copies: both instantiate overloads pass through one
 * check, then hand the prototype to the scene, which does the copying.
 */
#include "engine/content/Template.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

Template::Template(std::string id, std::unique_ptr<SceneObject> prototype) : prototype_(std::move(prototype)) {
    setId(std::move(id));
}

// Logging goes through the target scene's runtime, so a template needs no runtime of its own.
bool Template::check(Scene& scene) const {
    if (prototype_) return true;
    scene.runtime().log().error("Template '" + id() + "' has no object tree to instantiate");
    return false;
}

SceneObject* Template::instantiate(Scene& scene, SceneObject* parent) const {
    return check(scene) ? scene.instantiate(*prototype_, parent) : nullptr;
}

SceneObject* Template::instantiate(Scene& scene, Vec3 position, Quat rotation, SceneObject* parent) const {
    return check(scene) ? scene.instantiate(*prototype_, position, rotation, parent) : nullptr;
}

}  // namespace engine
