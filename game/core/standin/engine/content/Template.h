#pragma once
// Stand-in: a template asset holding a detached prototype tree.
#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/SceneObject.h"

namespace engine {
class Template : public Asset {
public:
    std::unique_ptr<SceneObject> prototype;
    SceneObject* root() const { return prototype.get(); }
};
}  // namespace engine
