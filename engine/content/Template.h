#pragma once
// A template: an object tree held by content as a detached prototype. Instantiating deep-copies
// the tree with every component's field values, and references inside it point at the copies.
// A component field `std::shared_ptr<engine::Template>` names a template by its id.
#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/SceneObject.h"

namespace engine {

class Scene;

class Template : public Asset {
public:
    Template() = default;
    Template(std::string id, std::unique_ptr<SceneObject> prototype);

    // Null until the template's file has been built.
    const SceneObject* prototype() const { return prototype_.get(); }

    // A copy of the prototype in `scene` (under `parent`, or as a root). Logs an error naming the
    // template and returns null when it holds no prototype.
    SceneObject* instantiate(Scene& scene, SceneObject* parent = nullptr) const;
    SceneObject* instantiate(Scene& scene, Vec3 position, Quat rotation, SceneObject* parent = nullptr) const;

private:
    bool check(Scene& scene) const;
    std::unique_ptr<SceneObject> prototype_;
};

}  // namespace engine
