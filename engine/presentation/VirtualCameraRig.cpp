/*
 * Places a camera in each late update from the current state's shot and a focus point taken from
 * the follow target or the path object. The state name selects the offsets in shot(), focusOf()
 * gives the point they are added to, and a change of state stores the camera's pose as the start
 * of a timed blend. When the camera, target or shot is missing, the camera is left where it is,
 * and a logged error is not repeated until a good frame clears the flag.
 */
#include "engine/presentation/VirtualCameraRig.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"
#include "engine/presentation/Animator.h"
#include "engine/presentation/Camera.h"

namespace engine {

namespace {
// Names only the first missing thing, in the order camera, target, shot. The last line assumes the
// shot is the one missing, so call this only when something is.
std::string whatIsMissing(const SceneObject* cam, const SceneObject* target, const std::string& state) {
    if (!cam) return "no camera object (tagged \"" + std::string(Camera::kMainTag) + "\")";
    if (!target) return "no follow target";
    return "no shot for state '" + state + "'";
}
}  // namespace

// The result points at one slot shared by all states, so the next call overwrites it; copy the
// shot to keep it longer.
const CameraShot* VirtualCameraRig::shot(std::string_view stateName) const {
    if (stateName == "Runner")
        scratch_ = {runnerOffset, runnerLook};
    else if (stateName == "MiniGame")
        scratch_ = {miniGameOffset, miniGameLook};
    else if (stateName == "LevelEnd")
        scratch_ = {levelEndOffset, levelEndLook};
    else
        return nullptr;
    return &scratch_;
}

std::string VirtualCameraRig::currentState() const {
    // An animator whose state name is empty counts as no animator, and `state` applies.
    if (const Animator* a = getComponent<Animator>(); a && !a->currentState().empty())
        return a->currentState();
    return state;
}

SceneObject* VirtualCameraRig::camera() const {
    if (cameraObject) return cameraObject.get();
    if (!hasObject() || !object().scene()) return nullptr;
    return Camera::mainObject(*object().scene());
}

Vec3 VirtualCameraRig::focusOf(const std::string& stateName, const SceneObject& target) const {
    const SceneObject* path = miniGameFollow.get();
    if (!path) return target.position();
    if (stateName == "MiniGame") return path->position();
    if (stateName != "Runner" || runnerSideFollow == 1) return target.position();
    Vec3 across = path->right();
    // The signed distance of the target from the path object along its right axis. With side 4 and
    // runnerSideFollow 0.25, 3 units are taken off and the focus ends 1 unit to the side.
    float side = Vec3::dot(target.position() - path->position(), across);
    return target.position() - across * (side * (1 - runnerSideFollow));
}

void VirtualCameraRig::onLateUpdate() {
    SceneObject* cam = camera();
    SceneObject* target = follow.get();
    std::string now = currentState();
    const CameraShot* s = shot(now);
    if (!cam || !target || !s) {
        if (cam && !target && followedBefore_) return;
        if (!reported_)
            object().logError("VirtualCameraRig cannot place the camera: " + whatIsMissing(cam, target, now));
        reported_ = true;
        return;
    }
    reported_ = false;
    followedBefore_ = true;
    // Must be read before the block below fills shownState.
    bool first = shownState.empty();
    if (now != shownState) {
        shownState = now;
        blendElapsed = 0;
        // Starting from the camera's actual pose lets a state change in the middle of a blend
        // carry on without a jump.
        fromPosition_ = cam->position();
        fromRotation_ = cam->rotation();
    }
    Vec3 focus = focusOf(now, *target);
    Vec3 position = focus + s->offset;
    // The focus cancels out, leaving look - offset: the default runner shot looks along (0, -8,
    // 17) wherever the target is.
    Vec3 toLook = focus + s->look - position;
    // When look and offset nearly coincide there is no direction to face, so the current rotation
    // stays.
    Quat rotation = toLook.sqrLength() > 1e-8f ? Quat::lookRotation(toLook) : cam->rotation();
    // The first shot is taken at once; later ones blend.
    blendElapsed = first ? blendTime : std::min(blendElapsed + time().deltaTime(), blendTime);
    // With blendTime 0.8 and 0.2 s elapsed, t is 0.25 and the smoothstep makes it about 0.156. A
    // blendTime of 0 skips the division and cuts straight to the shot.
    if (blendTime > 0 && blendElapsed < blendTime) {
        float t = mathf::clamp01(blendElapsed / blendTime);
        t = t * t * (3 - 2 * t);
        position = Vec3::lerp(fromPosition_, position, t);
        rotation = Quat::slerp(fromRotation_, rotation, t);
    }
    cam->setPosition(position);
    cam->setRotation(rotation);
}

void VirtualCameraRig::reflect(TypeBuilder<VirtualCameraRig>& t) {
    t.field("follow", &VirtualCameraRig::follow)
        .field("cameraObject", &VirtualCameraRig::cameraObject)
        .field("miniGameFollow", &VirtualCameraRig::miniGameFollow)
        .field("runnerOffset", &VirtualCameraRig::runnerOffset)
        .field("runnerLook", &VirtualCameraRig::runnerLook)
        .field("miniGameOffset", &VirtualCameraRig::miniGameOffset)
        .field("miniGameLook", &VirtualCameraRig::miniGameLook)
        .field("levelEndOffset", &VirtualCameraRig::levelEndOffset)
        .field("levelEndLook", &VirtualCameraRig::levelEndLook)
        .field("runnerSideFollow", &VirtualCameraRig::runnerSideFollow)
        .field("blendTime", &VirtualCameraRig::blendTime)
        .field("state", &VirtualCameraRig::state)
        .field("shownState", &VirtualCameraRig::shownState)
        .field("blendElapsed", &VirtualCameraRig::blendElapsed);
}

}  // namespace engine
