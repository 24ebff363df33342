#pragma once
// The runner-merge player: it rides the level's track on the parent's path follower and slides
// sideways under the finger as the press runner's player does, but only once the run has been
// started on the board. It picks up money; the first obstacle stops it and fails the level. It
// shows the equipped level of each type from its first frame and again whenever the board changes
// one: `weaponLook` and `metalLook` each hold one child per version, and the child of the saved
// equipped level is the one shown.
#include "engine/core/Reflection.h"
#include "game/mergerunner/RunnerMergeGateController.h"
#include "game/runner/PlayerController.h"

namespace engine {
class Animator;
}

namespace game {

class MergeRunnerPlayerController : public PlayerController {
  public:
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::SceneObject> weaponLook;
    engine::Handle<engine::SceneObject> metalLook;

    void onFirstFrame() override;
    void onDisable() override;
    void onUpdate() override;
    void onTriggerBegin(engine::Collider& other) override;
    void onTriggerContinue(engine::Collider&) override {}

    void SlideWithPathFollower();
    // The board changed an equipped level: the look follows at once.
    void ResetCharacterSkin(RunnerMergeGateController::ObjectTypes);
    // Stops the run where it is: at an obstacle or at the finish. Later calls do nothing.
    bool StopRun();
    bool runStopped() const { return stopped_; }

    static void reflect(engine::TypeBuilder<MergeRunnerPlayerController>& t);

  private:
    void setRun(bool on);
    void showEquippedLook();
    bool stopped_ = false;
};

}  // namespace game
