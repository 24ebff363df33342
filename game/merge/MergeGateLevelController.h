#pragma once
// The play of a merge-gate level. The board starts with the level's starting gates; the player
// buys, merges and sets gates on the in-game holders, then starts the wave with the start button.
// The wave (the children of `wave`, each an obstacle with hit points) marches toward the gates'
// line; the gates on the in-game holders shoot at it. Every obstacle broken: the level is
// completed. An obstacle that reaches the line: game over. Broken obstacles pay the level money,
// banked when the level is completed, and banked too when it is lost, so a lost wave still pays
// for what it broke and a player never runs out of ways to buy gates. A scene without a wave is a
// board to play with and nothing more.
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "game/core/Singleton.h"

namespace game {

class ObstacleController;

class MergeGateLevelController : public Singleton<MergeGateLevelController> {
  public:
    std::vector<int> startingGates;  // versions put on the first free merge-area holders
    engine::Handle<engine::Button> startButton;
    engine::Handle<engine::SceneObject> wave;
    float waveSpeed = 1;     // units per second toward the line (the world's -z)
    float defenceLineZ = 0;  // world z the wave must not reach
    bool isWaveRunning = false;

    void onCreate() override;
    void onDestroy() override;
    void onFirstFrame() override;
    void onUpdate() override;

    void StartWave();
    static bool IsWaveRunning();
    // Obstacles of the wave with hit points left.
    int ObstaclesLeft() const;

    static void reflect(engine::TypeBuilder<MergeGateLevelController>& t);

  private:
    void startPressed() { StartWave(); }
    void endWave(bool won);
    void endLevel(bool won);
    // The wave's obstacles, gathered when it starts (a wave gains none on the way).
    std::vector<engine::Handle<ObstacleController>> obstacles_;
};

}  // namespace game
