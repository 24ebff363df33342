/*
 * Swaps the two looks of a mini-game area when PlayerController announces the return to the normal
 * camera. The event handler only starts a routine, since the swap has a one-second pause in which
 * both looks are visible.
 */
#include "game/minigames/MiniGameController.h"

#include "engine/core/TypeRegistry.h"
#include "game/minigames/MiniGameParts.h"
#include "game/runner/PlayerController.h"

namespace game {

void MiniGameController::onEnable() {
    PlayerController::OnNormalCameraChange.subscribe(this, &MiniGameController::StartChangeMinigameCoroutine);
}

void MiniGameController::onDisable() {
    PlayerController::OnNormalCameraChange.unsubscribe(this,
                                                       &MiniGameController::StartChangeMinigameCoroutine);
}

void MiniGameController::StartChangeMinigameCoroutine() {
    startRoutine(ChangeMiniGame());
}

engine::Routine MiniGameController::ChangeMiniGame() {
    engine::SceneObject* finished = MiniGameParts::objectAt(*this, &object(), {1});
    // Without a finished look the routine ends here, so the playing look is not hidden and the
    // area does not turn empty.
    if (!finished) co_return;
    finished->setActive(true);
    co_await engine::waitSeconds(1);
    if (engine::SceneObject* playing = MiniGameParts::objectAt(*this, &object(), {0}))
        playing->setActive(false);
}

}  // namespace game
