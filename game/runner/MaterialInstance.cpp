/*
 * Holds on to the object's renderer and gives access to its material.
 */
#include "game/runner/MaterialInstance.h"

#include "engine/core/TypeRegistry.h"
#include "engine/presentation/Renderer.h"
#include "game/runner/BodyRenderer.h"

namespace game {

void MaterialInstance::onFirstFrame() {
    // Without a renderer here, a mat that was already set is kept.
    if (engine::Renderer* r = ownRenderer(object())) mat = r;
}

engine::Material* MaterialInstance::material() const {
    // Null until a renderer is known, so callers must check.
    return mat ? &mat->material() : nullptr;
}

void MaterialInstance::reflect(engine::TypeBuilder<MaterialInstance>& t) {
    t.field("mat", &MaterialInstance::mat);
}

}  // namespace game
