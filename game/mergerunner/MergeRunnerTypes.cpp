// Registers the runner-merge mode's components with every field under its code name.
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiActions.h"
#include "game/mergerunner/AddObjectButtonController.h"
#include "game/mergerunner/BoardCameraFraming.h"
#include "game/mergerunner/FinishLineController.h"
#include "game/mergerunner/MergeRunnerPlayerController.h"
#include "game/mergerunner/RunnerHolderController.h"
#include "game/mergerunner/RunnerMergeAreaController.h"
#include "game/mergerunner/RunnerMergeGameManager.h"
#include "game/mergerunner/RunnerMergeGateController.h"

namespace game {

void registerMergeRunnerGameTypes(engine::TypeRegistry& r) {
    // The names end in 1 and 2 while the values are 0 and 1. RunnerHolderController saves the
    // value plus one, so changing these numbers in the enum would change which type an existing
    // saved board means.
    r.addEnum<RunnerMergeGateController::ObjectTypes>("ObjectTypes",
                                                      {{"ObjectType1", 0}, {"ObjectType2", 1}});
    // The holder, the area and the gate extend the merge-gate mode's own classes, and the player
    // and the buy button extend shared game classes, so their entries name those bases instead of
    // Component.
    r.add<RunnerHolderController, HolderController>("RunnerHolderController");
    r.add<RunnerMergeAreaController, MergeAreaController>("RunnerMergeAreaController");
    r.add<RunnerMergeGateController, MergeGateController>("RunnerMergeGateController");
    r.add<RunnerMergeGameManager, engine::Component>("RunnerMergeGameManager");
    r.add<MergeRunnerPlayerController, PlayerController>("MergeRunnerPlayerController");
    r.add<AddObjectButtonController, UpgradeButtonController>("AddObjectButtonController");
    r.add<FinishLineController, engine::Component>("FinishLineController");
    r.add<BoardCameraFraming, engine::Component>("BoardCameraFraming");
    // Registers the action under a string of its own; renaming the method leaves that string as it
    // is.
    engine::UiActions::instance().add<RunnerMergeGameManager>("StartGameButton",
                                                              &RunnerMergeGameManager::StartGameButton);
}

}  // namespace game
