#pragma once
// The loader scene's component: one frame after the loader starts (or at once through
// StopLoadRoutine) it loads the level scene that matches the saved level.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class LevelController : public engine::Component {
  public:
    bool isNextSceneLoaded = false;

    void onFirstFrame() override;
    void StopLoadRoutine();
    void LoadNextScene();

    static void reflect(engine::TypeBuilder<LevelController>& t);

  private:
    engine::Routine loadAfterOneFrame();
};

}  // namespace game
