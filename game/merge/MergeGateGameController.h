#pragma once
// The merge-gate mode's controller: the shared level flow and money, the two sounds gates play,
// and what the level did with its gates (counted for the player's summary and the bots' reports).
#include <memory>

#include "game/core/AudioEvent.h"
#include "game/core/GameController.h"

namespace game {

class MergeGateGameController : public GameController {
  public:
    static inline engine::Handle<MergeGateGameController> instance;

    std::shared_ptr<AudioEvent> gateSelectSound;
    std::shared_ptr<AudioEvent> gateDropSound;
    // Run-time counts of this scene's play.
    int gatesBought = 0;
    int gatesMerged = 0;
    float moneyBanked = 0;

    void onCreate() override;

    static void reflect(engine::TypeBuilder<MergeGateGameController>& t);
};

}  // namespace game
