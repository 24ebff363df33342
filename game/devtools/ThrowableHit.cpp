/*
 * Passes a throwable's damage on to the ObstacleController found through the parents of a touched
 * collider tagged "Obstacle".
 */
#include "game/devtools/ThrowableHit.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/minigames/ObstacleController.h"
#include "game/minigames/Throwable.h"

namespace game {

void ThrowableHit::onTriggerBegin(engine::Collider& other) {
    if (!other.object().compareTag("Obstacle")) return;
    auto* throwable = object().getComponent<Throwable>();
    // A throwable already back in its pool deals no damage on a further contact.
    if (!throwable || throwable->InPool) return;
    if (auto* obstacle = other.object().getComponentInParent<ObstacleController>())
        obstacle->DecreaseHealth(throwable->Damage());
}

}  // namespace game
