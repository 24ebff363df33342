#pragma once
// The play of a merge-gate level. The board starts with the level's starting gates; the player
// buys, merges and sets gates on the in-game holders, then starts the wave with the start button.
// The wave (the children of `wave`, each an obstacle with hit points) marches toward the gates'
// line; the gates on the in-game holders shoot at it. Every obstacle broken: the level is
// completed. An obstacle that reaches the line: game over. Broken obstacles pay the level money,
// banked when the level is completed, and banked too when it is lost, so a lost wave still pays
// for what it broke and a player never runs out of ways to buy gates. A scene without a wave is a
// board to play with and nothing more. Two tunable assets scale the level for testers: the wave's
// speed (read every frame) and its obstacles' hit points (applied until the wave starts).
#include <memory>
#include <vector>

#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "game/core/Singleton.h"
#include "game/core/Variables.h"

namespace game {

class ObstacleController;

class MergeGateLevelController : public Singleton<MergeGateLevelController> {
  public:
    std::vector<int> startingGates;  // versions put on the first free merge-area holders
    engine::Handle<engine::Button> startButton;
    engine::Handle<engine::SceneObject> wave;
    float waveSpeed = 1;     // units per second toward the line (the world's -z)
    float defenceLineZ = 0;  // world z the wave must not reach
    // Tuning: times waveSpeed, and times every obstacle's hit points.
    std::shared_ptr<FloatVariable> waveSpeedScale;
    std::shared_ptr<FloatVariable> waveHitPointsScale;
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
    void gatherWave();
    void scaleHitPoints();
    // The wave's obstacles and their hit points as the level set them, gathered once every
    // obstacle has had its first frame (a wave gains none on the way).
    std::vector<engine::Handle<ObstacleController>> obstacles_;
    std::vector<float> levelHitPoints_;
    bool gathered_ = false;
    bool waveStarted_ = false;
    float hitPointsScaled_ = 1;  // the scale the obstacles have now
};

}  // namespace game
