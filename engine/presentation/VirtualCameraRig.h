#pragma once
// A state-driven camera rig. Each state has a shot: an offset from the follow target where the
// camera stands and an offset from the target it looks at (both in world axes). The state is the
// current state of an Animator on the rig's object, or `state` when there is none. On a change of
// state the camera blends from where it is to the new shot over `blendTime` seconds (smoothstep);
// in between it keeps following the target.
//
// The mini-game shot follows `miniGameFollow` when it is set: the mini-game area lies on the path,
// while the player may have steered anywhere sideways before it. With `miniGameFollow` set, the
// runner shot follows only `runnerSideFollow` of the target's sideways distance from it: below 1
// the shot stays nearer the road's middle, so what runs beside the road stays in the frame while
// the player steers.
//
// It drives the pose of `cameraObject`, or, when that is unset, of the rig's scene's main camera
// object (Camera::mainObject), in its late update.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec.h"

namespace engine {

struct CameraShot {
    Vec3 offset;
    Vec3 look;
};

class VirtualCameraRig : public Component {
  public:
    Handle<SceneObject> follow;
    Handle<SceneObject> cameraObject;
    Handle<SceneObject> miniGameFollow;
    Vec3 runnerOffset{0, 9, -11}, runnerLook{0, 1, 6};
    Vec3 miniGameOffset{-9, 12, -4}, miniGameLook{-6, 0, 4};
    Vec3 levelEndOffset{0, 12, -16}, levelEndLook{0, 1, 10};
    float runnerSideFollow = 1;
    float blendTime = 0.8f;
    std::string state = "Runner";
    // Run time.
    std::string shownState;
    float blendElapsed = 0;

    // The shot of a state name ("Runner", "MiniGame", "LevelEnd"); null for another name.
    const CameraShot* shot(std::string_view stateName) const;
    // The state the rig shows now (the animator's, else `state`).
    std::string currentState() const;
    SceneObject* camera() const;

    void onLateUpdate() override;

    static void reflect(TypeBuilder<VirtualCameraRig>& t);

  private:
    // The point the shot of `stateName` is placed from.
    Vec3 focusOf(const std::string& stateName, const SceneObject& target) const;

    mutable CameraShot scratch_;
    Vec3 fromPosition_;
    Quat fromRotation_;
    bool reported_ = false;
    // A followed target was destroyed: the camera holds still until it is given the next one (a
    // machine swap hands over its successor a moment later).
    bool followedBefore_ = false;
};

}  // namespace engine
