#pragma once
// A mini-game area: when the run returns to the normal camera it shows its finished look (child 1)
// and, a second later, hides its playing look (child 0).
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class MiniGameController : public engine::Component {
  public:
    void onEnable() override;
    void onDisable() override;

    void StartChangeMinigameCoroutine();

    static void reflect(engine::TypeBuilder<MiniGameController>&) {}

  private:
    engine::Routine ChangeMiniGame();
};

}  // namespace game
