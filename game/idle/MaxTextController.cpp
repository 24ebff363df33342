/*
 * Rewrites the marker's world pose from its target on every update, so a turn inherited from the
 * parent is overwritten.
 */
#include "game/idle/MaxTextController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/math/Quat.h"

namespace game {

// The offset is not turned with the owner: an owner at (4, 0, 10) puts the marker at (4, 2.5, 8)
// whichever way it faces.
void MaxTextController::place(engine::SceneObject& marker, const engine::SceneObject& owner) {
    marker.setPosition(owner.position() + kOffset);
    marker.setRotation(engine::Quat{});
}

// Replaces any target set earlier; while target is empty, onUpdate leaves the marker where it is.
void MaxTextController::onFirstFrame() {
    target = object().parent();
}

void MaxTextController::onUpdate() {
    if (engine::SceneObject* t = target.get()) place(object(), *t);
}

void MaxTextController::reflect(engine::TypeBuilder<MaxTextController>& t) {
    t.field("target", &MaxTextController::target);
}

}  // namespace game
