/*
 * Drives the runner from the board to the end of its run. Each update slides it once the manager
 * and the gameplay panel allow it, and the first slide switches the run animation on. Obstacles
 * and the finish line both end the run through StopRun, whose flag blocks further sliding. The
 * look is read from saved data, at the first frame and on each ResetSkin event.
 */
#include "game/mergerunner/MergeRunnerPlayerController.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/presentation/Animator.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"
#include "game/mergerunner/RunnerMergeGameManager.h"
#include "game/minigames/ObstacleController.h"

namespace game {

namespace {

constexpr const char* kRun = "Run";

// Levels count from 1 and children from 0, so level 3 shows child 2. A level without a matching
// child hides them all.
void showLevel(engine::SceneObject* look, int level) {
    if (!look) return;
    for (std::size_t i = 0; i < look->childCount(); ++i)
        look->child(i)->setActive(static_cast<int>(i) == level - 1);
}

}  // namespace

void MergeRunnerPlayerController::onFirstFrame() {
    PlayerController::onFirstFrame();
    anim = object().getComponent<engine::Animator>();
    if (!anim) object().logError("MergeRunnerPlayerController: the player has no Animator");
    RunnerMergeGateController::ResetSkin.subscribe(this, &MergeRunnerPlayerController::ResetCharacterSkin);
    // The runner stands in view of the board: it wears what is equipped from the start.
    showEquippedLook();
}

void MergeRunnerPlayerController::ResetCharacterSkin(RunnerMergeGateController::ObjectTypes) {
    showEquippedLook();
}

void MergeRunnerPlayerController::onDisable() {
    RunnerMergeGateController::ResetSkin.unsubscribe(this, &MergeRunnerPlayerController::ResetCharacterSkin);
}

void MergeRunnerPlayerController::onUpdate() {
    auto* manager = RunnerMergeGameManager::Instance();
    if (isGamePlayPanelActive && manager && manager->slideActive && !stopped_) SlideWithPathFollower();
}

void MergeRunnerPlayerController::SlideWithPathFollower() {
    // Sampled before the base call, so the state from before this slide decides whether the
    // animation starts.
    const bool first = !isGameStarted;
    PlayerController::SlideWithPathFollower();
    if (first) setRun(true);
}

void MergeRunnerPlayerController::setRun(bool on) {
    if (anim) anim->setBool(kRun, on);
}

void MergeRunnerPlayerController::showEquippedLook() {
    // With nothing saved, both looks fall back to level 1.
    showLevel(weaponLook.get(), Data::GetInt(Data::IngameWeapon, 1));
    showLevel(metalLook.get(), Data::GetInt(Data::IngameMetal, 1));
}

bool MergeRunnerPlayerController::StopRun() {
    // The result tells callers whether this call ended the run, which lets just one of crash and
    // finish take effect.
    if (stopped_) return false;
    stopped_ = true;
    setFollowSpeed(0);
    setRun(false);
    return true;
}

void MergeRunnerPlayerController::onTriggerBegin(engine::Collider& other) {
    engine::SceneObject& o = other.object();
    // Money is handled before the stop check, so a collectable touched after the run has ended is
    // still passed on.
    if (o.compareTag("Collectable")) collectMoney(o);
    if (!o.compareTag("Obstacle")) return;
    // A level fails once: a second obstacle touched in the same stride changes nothing more.
    if (!StopRun()) return;
    if (auto* obstacle = o.requireComponent<ObstacleController>()) obstacle->PlayerCrashed();
    if (auto* gc = GameController::Instance()) gc->GameOver();
}

void MergeRunnerPlayerController::reflect(engine::TypeBuilder<MergeRunnerPlayerController>& t) {
    t.field("anim", &MergeRunnerPlayerController::anim)
        .field("weaponLook", &MergeRunnerPlayerController::weaponLook)
        .field("metalLook", &MergeRunnerPlayerController::metalLook);
}

}  // namespace game
