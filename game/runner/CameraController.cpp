/*
 * Turns player and level events into camera shots. Each event handler calls show with a state
 * name, which points the virtual camera at the player and plays that animator state. Subscriptions
 * last only while the component is enabled.
 */
#include "game/runner/CameraController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/VirtualCameraRig.h"
#include "game/runner/PlayerController.h"
#include "game/runner/PlayerLevelController.h"

namespace game {

void CameraController::onFirstFrame() {
    vcam = getComponent<engine::VirtualCameraRig>();
    animator = getComponent<engine::Animator>();
}

void CameraController::onEnable() {
    PlayerController::OnMiniGameCameraChange.subscribe(this, &CameraController::ChangeMiniGameCam);
    PlayerController::OnLevelEndCameraChange.subscribe(this, &CameraController::ChangeLevelEndCam);
    PlayerController::OnNormalCameraChange.subscribe(this, &CameraController::ChangeNormalCam);
    // Setting the follow target uses the same handler as the return to the normal shot, so it also
    // plays the Runner state.
    PlayerLevelController::OnSetCamFollow.subscribe(this, &CameraController::ChangeNormalCam);
}

// Mirrors onEnable: an event subscribed there needs its line here too.
void CameraController::onDisable() {
    PlayerController::OnMiniGameCameraChange.unsubscribe(this, &CameraController::ChangeMiniGameCam);
    PlayerController::OnLevelEndCameraChange.unsubscribe(this, &CameraController::ChangeLevelEndCam);
    PlayerController::OnNormalCameraChange.unsubscribe(this, &CameraController::ChangeNormalCam);
    PlayerLevelController::OnSetCamFollow.unsubscribe(this, &CameraController::ChangeNormalCam);
}

void CameraController::show(const char* state) {
    // An event may come before this rig's first frame: find the parts then.
    if (!vcam || !animator) onFirstFrame();
    // The target is looked up again on every switch, so a replaced child 0 is picked up at the
    // next one.
    engine::SceneObject* target = playerParent ? playerParent->child(0) : nullptr;
    if (!target) object().logError("CameraController: playerParent has no child 0 to follow");
    // Without a target the camera keeps its old one, but the shot below still changes.
    if (vcam && target) vcam->follow = target;
    if (animator)
        animator->play(state);
    else
        object().logError("CameraController: no Animator on the rig to play " + std::string(state));
}

void CameraController::reflect(engine::TypeBuilder<CameraController>& t) {
    t.field("playerParent", &CameraController::playerParent)
        .field("vcam", &CameraController::vcam)
        .field("animator", &CameraController::animator);
}

}  // namespace game
