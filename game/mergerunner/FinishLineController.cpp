/*
 * Completes the level when the runner-merge player, found on the touching object or above it,
 * enters the trigger.
 */
#include "game/mergerunner/FinishLineController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "game/core/GameController.h"
#include "game/mergerunner/MergeRunnerPlayerController.h"

namespace game {

void FinishLineController::onTriggerBegin(engine::Collider& other) {
    auto* player = other.object().getComponentInParent<MergeRunnerPlayerController>();
    // StopRun comes last because it changes the player. It returns false for a runner already
    // stopped, so a crash cannot turn into a win.
    if (finished || !player || !player->StopRun()) return;
    finished = true;
    if (auto* gc = GameController::Instance())
        gc->LevelCompleted();
    else
        object().logError("FinishLineController: no GameController to complete the level");
}

void FinishLineController::reflect(engine::TypeBuilder<FinishLineController>& t) {
    t.field("finished", &FinishLineController::finished);
}

}  // namespace game
