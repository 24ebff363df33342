/*
 * Keeps one live runner board, collects its holders before announcing itself, puts each bought
 * object in an empty merge area, and sends presses on equipped objects to their holder.
 */
#include "game/mergerunner/RunnerMergeAreaController.h"

#include "engine/core/TypeRegistry.h"
#include "game/mergerunner/RunnerHolderController.h"

namespace game {

RunnerMergeAreaController* RunnerMergeAreaController::Instance() {
    RunnerMergeAreaController* t = instance.get();
    return t && !t->destroyed() ? t : nullptr;
}

void RunnerMergeAreaController::onCreate() {
    // A live board already registered wins and the newcomer destroys itself. A destroyed one
    // counts as none, so its successor can register.
    if (RunnerMergeAreaController* live = Instance(); live && live != this) {
        destroy();
        return;
    }
    instance = this;
}

void RunnerMergeAreaController::onFirstFrame() {
    InsantiateHolders();
    RunnerMergeAreaControllerInstantiated.raise();
}

void RunnerMergeAreaController::CreateNewGate(const std::shared_ptr<engine::Template>& prefab) {
    // With no empty merge area nothing is made.
    if (HolderController* holder = FindEmptyMergeArea()) InstantiateGate(prefab, holder->object(), 0);
}

void RunnerMergeAreaController::holderPressed(HolderController& pressed) {
    auto* holder = dynamic_cast<RunnerHolderController*>(&pressed);
    if (holder && holder->GetHolderType() == HolderController::HolderType::mergeArea &&
        holder->GetBaseHolder())
        holder->Back2theArea();
}

}  // namespace game
