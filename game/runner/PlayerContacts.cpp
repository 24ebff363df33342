// The runner player's contact table: everything it touches, dispatched by the tag of the thing.
#include <string>

#include "engine/core/Runtime.h"
#include "engine/path/PathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/presentation/Paint.h"
#include "game/core/NumberFormat.h"
#include "game/core/Zorvik.h"
#include "game/minigames/CookieController.h"
#include "game/minigames/ObstacleController.h"
#include "game/runner/GateController.h"
#include "game/runner/MoneyCollectableController.h"
#include "game/runner/PlayerController.h"
#include "game/runner/PressedObjectController.h"
#include "game/runner/RunnerGameController.h"
#include "game/runner/RunnerRules.h"

namespace game {

namespace {

using ZorvikSDK::Zorvik;

// Decides by tag alone, so retagging the machine or the mini-game runner changes which mini-game
// branches it may take.
bool isMiniGameRunner(const engine::SceneObject& player) {
    return player.compareTag("Untagged");
}

}  // namespace

// The tag is copied before any handler runs. hitObstacle and meetCube retag the object they touch,
// and the remaining tests must still see the tag the contact began with.
void PlayerController::onTriggerBegin(engine::Collider& other) {
    engine::SceneObject& o = other.object();
    const std::string tag = o.tag();
    if (tag == "Collectable") collectMoney(o);
    if (tag == "Obstacle") hitObstacle(o);
    if (tag == "Gate") takeGate(o);
    if (tag == "Cube") meetCube(o);
    if (tag == "MetalCube") meetMetalCube(o);
    // The mini-game runner starts inside the entry; the hand-over is the machine's alone.
    if (tag == "MiniGame" && !isMiniGameRunner(object())) enterMiniGame(o);
    if (tag == "InGame" && isMiniGameRunner(object())) leaveMiniGame();
    if (tag == "LevelEnd") reachLevelEnd();
    if (tag == "GateLine") PressedObjectRotate(o, 0.5f);
}

void PlayerController::onTriggerContinue(engine::Collider& other) {
    if (other.object().compareTag("GateLine")) paintGateLine(other.object());
}

void PlayerController::collectMoney(engine::SceneObject& pickup) {
    if (auto* money = pickup.requireComponent<MoneyCollectableController>()) money->MoneyCollected();
}

void PlayerController::hitObstacle(engine::SceneObject& o) {
    // Retagging first means a second contact with the same obstacle matches no branch, so it is
    // hit only once.
    o.setTag("Untagged");
    auto* obstacle = o.requireComponent<ObstacleController>();
    if (!obstacle) return;
    if (!obstacle->IsEndGameObstacle()) {
        // An ordinary obstacle stops the follower and throws the player back along the track; the
        // normal speed returns when the knockback tween completes.
        setFollowSpeed(0);
        KnockbackPlayer(1.3f, 1, true);
        obstacle->DecreaseHealth(1);
        return;
    }
    float health = obstacle->currentHealth;
    log().debug(NumberFormat::plain(health) + " " + NumberFormat::plain(power));
    setFollowSpeed(2);
    // Breaking an end obstacle costs its health. Power 100 against health 30 leaves 70 and presses
    // fully, while power 70 against health 100 keeps its 70 and presses by 0.6. The event below
    // carries the health read before the hit.
    if (health <= power) {
        power -= health;
        speed = 0.5f;
        PressMovements(o, 1);
    } else {
        PressMovements(o, 0.6f);
    }
    OnLevelEndHealthDown.raise(health, obstacle);
}

void PlayerController::takeGate(engine::SceneObject& o) {
    auto* gate = o.requireComponent<GateController>();
    if (!gate) return;
    if (gate->IsDeactivated()) {
        log().debug("Cannot get the gate buffs because it is deactivated before.");
        return;
    }
    // Without child 2 the gate gives no buff and is not deactivated, since both happen after this
    // check.
    engine::SceneObject* sign = o.child(2);
    if (!sign) return;
    if (auto* collider = sign->requireComponent<engine::BoxCollider>()) collider->setEnabled(false);
    // The sign leaves the gate before DeactivateGate runs, so it is no longer among the gate's
    // children by then.
    sign->setParent(nullptr, true);
    UpgradePlayer(gate->GetGateBuffType(), gate->GetBuffAmount());
    gate->DeactivateGate(true);
}

void PlayerController::meetCube(engine::SceneObject& o) {
    auto* cube = o.requireComponent<PressedObjectController>();
    if (!cube) return;
    o.setTag("Untagged");
    setFollowSpeed(1);
    // Power is brought up to date from the gate amounts and stored upgrade levels before it is
    // compared with the cube's.
    RecalculatePower();
    if (!RunnerRules::canPress(cube->power, power)) {
        CantPressBigObjects(o);
        Zorvik::VibrateSoft();
        return;
    }
    if (RunnerGameController* game = RunnerGameController::instance.get()) game->play(game->squashSound);
    Zorvik::VibrateSoft();
    // What is left of a pressed cube is thrown away as scrap: it no longer reads as a cube.
    if (engine::SceneObject* label = o.childOrNull(2)) label->setActive(false);
    PressMovements(o, RunnerRules::pressPercentage(power, cube->power));
}

// Metal is never compared with the player's power: it always takes the "cannot press" path. Its
// collider goes off first so that the same block starts no further contact.
void PlayerController::meetMetalCube(engine::SceneObject& o) {
    setFollowSpeed(1);
    if (auto* collider = o.requireComponent<engine::BoxCollider>()) collider->setEnabled(false);
    Zorvik::VibrateSoft();
    CantPressBigObjects(o);
}

void PlayerController::reachLevelEnd() {
    engine::SceneObject* healthBar = machinePart(MachinePart::HealthBar);
    if (healthBar) healthBar->setActive(true);
    // Must come before the event, whose listeners receive this power as the level-end value.
    RecalculatePower();
    OnLevelEndHealthSetted.raise(power);
    OnLevelEndCameraChange.raise();
    levelEnd = true;
}

void PlayerController::paintGateLine(engine::SceneObject& line) {
    engine::SceneObject* gateObject = line.parent();
    auto* gate = gateObject ? gateObject->requireComponent<GateController>() : nullptr;
    engine::SceneObject* counterObject = line.child(1);
    if (!gate || !counterObject) return;
    auto* counter = counterObject->requireComponent<engine::PaintSurface>();
    if (!counter) return;
    // Added on every continued contact, so the gain builds up while the player stays on the line.
    // A ratio of 0.75 adds 0.05 per call, and a ratio of 1 adds nothing.
    gate->BuffAmount += (1 - counter->ratio) * 0.2f;
    gate->AssignGateText();
}

// The entry's child 0 is the mini-game runner (a disabled copy of this component beside a disabled
// cookie cutter); the entry's parent is the mini-game.
void PlayerController::enterMiniGame(engine::SceneObject& entry) {
    engine::SceneObject* miniGame = entry.parent();
    engine::SceneObject* runner = entry.childOrNull(0);
    auto* runnerPlayer = runner ? runner->getComponent<PlayerController>() : nullptr;
    auto* cookie = runner ? runner->getComponent<CookieController>() : nullptr;
    engine::SceneObject* track = object().parent();
    // Everything the hand-over needs is checked before anything changes, so a badly built entry
    // logs an error and the run goes on as it was.
    if (!miniGame || !miniGame->childOrNull(0) || !runnerPlayer || !cookie || !track) {
        entry.logError(
            "is not a mini-game entry: it needs a parent with a child 0 and, as its own child 0, the "
            "mini-game runner with a PlayerController and a CookieController (and the player a follower "
            "parent)");
        return;
    }
    OnMiniGameCameraChange.raise();
    setFollowSpeed(1);
    miniGame->child(0)->setActive(false);
    runnerPlayer->setEnabled(true);
    // onUpdate slides the runner only while this flag is up.
    runnerPlayer->isGamePlayPanelActive = true;
    // Passing on the last finger position keeps the runner's first slide from jumping by the
    // distance to a stale one.
    runnerPlayer->mouseStartPos = mouseStartPos;
    cookie->setEnabled(true);
    cookie->minigame = miniGame;
    // Under the track, the runner finds the same path follower on its parent as the machine does,
    // and leaveMiniGame can reach the machine from there.
    runner->setParent(track, true);
    if (engine::SceneObject* model = machine()) model->setActive(false);
}

// Runs on the mini-game runner, not on the machine. It goes up to the shared track, down to child
// 0 (the player) and to that one's child 0 (the model enterMiniGame hid), so the player must stay
// the track's first child.
void PlayerController::leaveMiniGame() {
    engine::SceneObject* track = object().parent();
    engine::SceneObject* player = track ? track->child(0) : nullptr;
    engine::SceneObject* model = player ? player->child(0) : nullptr;
    if (!model) {
        object().logError(
            "PlayerController: the mini-game runner finds no machine model (child 0 of child 0 "
            "of its parent) to hand the run back to");
        return;
    }
    OnNormalCameraChange.raise();
    setFollowSpeed(5);
    model->setActive(true);
    // The runner goes last, after its own link to the track has been used to set the speed.
    object().destroy();
}

}  // namespace game
