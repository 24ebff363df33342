/*
 * Pays a track pickup's amount to the runner game controller. The pickup's own box collider
 * doubles as the "already paid" mark: it is switched off on the first collection, and a disabled
 * one turns later calls away.
 */
#include "game/runner/MoneyCollectableController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider.h"
#include "game/runner/RunnerGameController.h"

namespace game {

void MoneyCollectableController::onFirstFrame() {
    boxCollider = getComponent<engine::BoxCollider>();
}

void MoneyCollectableController::MoneyCollected() {
    // A contact can come before the first frame has filled the handle, so it is looked up here.
    if (!boxCollider) onFirstFrame();
    // Two contacts in one physics step (the machine and its model, say) still pay once.
    if (boxCollider && !boxCollider->enabled()) return;
    if (boxCollider) boxCollider->setEnabled(false);
    RunnerGameController* game = RunnerGameController::instance.get();
    if (!game || game->destroyed()) {
        object().logError("MoneyCollectableController: no RunnerGameController in the scene to pay " +
                          std::to_string(moneyAmount));
        return;
    }
    game->Collect(object(), moneyAmount, true, false);
}

void MoneyCollectableController::reflect(engine::TypeBuilder<MoneyCollectableController>& t) {
    t.field("moneyAmount", &MoneyCollectableController::moneyAmount)
        .field("boxCollider", &MoneyCollectableController::boxCollider);
}

}  // namespace game
