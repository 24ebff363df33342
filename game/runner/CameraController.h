#pragma once
// Switches the camera rig between the runner, mini-game and level-end shots as the player
// reaches those parts of the level, always following the player object.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/VirtualCameraRig.h"

namespace game {

class CameraController : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> playerParent;
    engine::Handle<engine::VirtualCameraRig> vcam;
    engine::Handle<engine::Animator> animator;

    void ChangeNormalCam() { show("Runner"); }
    void ChangeMiniGameCam() { show("MiniGame"); }
    void ChangeLevelEndCam() { show("LevelEnd"); }

    void onFirstFrame() override;
    void onEnable() override;
    void onDisable() override;

    static void reflect(engine::TypeBuilder<CameraController>& t);

  private:
    void show(const char* state);
};

}  // namespace game
