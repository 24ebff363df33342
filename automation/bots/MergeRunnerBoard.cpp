/*
 * Reads the game's own board objects rather than what a bot sees, walking the holders in order and
 * writing a token for each that carries a merge piece.
 */
#include "automation/bots/MergeRunnerBoard.h"

#include "engine/core/Runtime.h"
#include "engine/store/Store.h"
#include "game/mergerunner/RunnerHolderController.h"
#include "game/mergerunner/RunnerMergeAreaController.h"
#include "game/mergerunner/RunnerMergeGateController.h"

namespace automation {

std::optional<std::string> MergeRunnerBoard::describe(engine::Runtime& rt) {
    auto* board = game::RunnerMergeAreaController::Instance();
    // An instance that lives in another scene counts as no board.
    if (!board || board->object().scene() != &rt.activeScene()) return std::nullopt;
    const engine::Store* store = rt.service<engine::Store>();
    std::string out;
    for (auto& h : board->holders) {
        auto* holder = dynamic_cast<game::RunnerHolderController*>(h.get());
        engine::SceneObject* o = holder ? holder->GetCurrentObject() : nullptr;
        auto* piece = o ? o->getComponent<game::RunnerMergeGateController>() : nullptr;
        if (!piece) continue;
        const bool first = piece->objectType == game::RunnerMergeGateController::ObjectTypes::ObjectType1;
        // Without a store no piece is marked as equipped.
        const bool equipped = store && store->getInt(holder->baseKey(), 0) == 1;
        if (!out.empty()) out += ' ';
        // A first-type piece at version index 2 on cell 4, equipped, reads "4:W3*".
        out += std::to_string(holder->cellNumber()) + ':' + (first ? 'W' : 'M') +
               std::to_string(piece->GetAvailableVersion() + 1) + (equipped ? "*" : "");
    }
    // Empty when the board is there but holds no pieces, unlike nullopt.
    return out;
}

}  // namespace automation
