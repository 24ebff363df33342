#include "game/merge/MergeGateGameController.h"

namespace game {

void MergeGateGameController::onCreate() {
    GameController::onCreate();
    // A second controller removes itself in the base step; only the live one is the instance.
    if (!destroyed()) instance = this;
}

}  // namespace game
