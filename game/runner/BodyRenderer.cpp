/*
 * Finds the renderer that carries an object's colour, preferring a skinned mesh over a plain one.
 */
#include "game/runner/BodyRenderer.h"

#include "engine/core/SceneObject.h"
#include "engine/presentation/Renderer.h"

namespace game {

engine::Renderer* ownRenderer(engine::SceneObject& object) {
    if (auto* skinned = object.getComponent<engine::SkinnedMeshRenderer>()) return skinned;
    return object.getComponent<engine::MeshRenderer>();
}

engine::Renderer* bodyRenderer(engine::SceneObject& owner) {
    engine::SceneObject* body = owner.child(1);
    if (!body) return nullptr;
    engine::Renderer* r = ownRenderer(*body);
    // Logged on the body, so the message names the child that lacks the renderer.
    if (!r) body->logError("has no SkinnedMeshRenderer or MeshRenderer for its colour");
    return r;
}

}  // namespace game
