/*
 * Dresses a ball for its level, bounces it on its slot and turns the bounce into landing reports.
 * BallCreated has to come before StartBallMovement, because it stores the slot position the bounce
 * uses. While the loop runs, each tween update calls followBounce, which compares heights and
 * tells the live MergeClickerGameController about a landing. The speed methods change only a
 * running loop.
 */
#include "game/clicker/BallController.h"

#include <array>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/presentation/MaterialFields.h"
#include "engine/presentation/Renderer.h"
#include "engine/tween/TweenSystem.h"
#include "game/clicker/MergeClickerGameController.h"

namespace game {

// Level 0 gives "one" and 4 gives "five"; -1 and 5 give nullopt, so the array is never read out of
// range.
std::optional<std::string> BallController::levelWord(int level) {
    static constexpr std::array<const char*, kLevelCount> kWords = {"one", "two", "three", "four", "five"};
    if (level < 0 || level >= kLevelCount) return std::nullopt;
    return kWords[static_cast<std::size_t>(level)];
}

bool BallController::BallCreated(engine::Vec3 _creationPos, BallLevels _ballLevel) {
    const int level = static_cast<int>(_ballLevel);
    auto word = levelWord(level);
    // Both checks come before the first write, which is how a refused ball stays unchanged. With
    // three ballMaterials, level index 3 is refused although it has a word.
    if (!word || static_cast<std::size_t>(level) >= ballMaterials.size()) {
        object().logError("BallController.BallCreated: no look for ball level " + std::to_string(level) +
                          " (" + std::to_string(ballMaterials.size()) + " ballMaterials)");
        return false;
    }
    ballLevel = _ballLevel;
    if (auto* mesh = getComponent<engine::MeshRenderer>()) {
        // Only the first material is replaced and further ones are kept; an empty list gets one
        // entry so that index 0 exists.
        std::vector<engine::Material> materials = mesh->materials;
        if (materials.empty()) materials.emplace_back();
        materials[0] = ballMaterials[static_cast<std::size_t>(level)];
        mesh->materials = std::move(materials);
    } else {
        object().logError("BallController.BallCreated: no MeshRenderer on the ball");
    }
    if (auto* label = ballLevelText.get())
        label->text = *word;
    else
        object().logError("BallController.BallCreated: no ballLevelText");
    movementStartPos = _creationPos;
    return true;
}

void BallController::StartBallMovement(float speed) {
    // Ends an earlier loop first, so two never move the same ball, and drops its double speed.
    StopBallMovement();
    // A fresh height and a cleared flag keep a fall from the previous loop from counting as a
    // landing.
    lastHeight_ = object().position().y;
    falling_ = false;
    ballMovement = engine::TweenSystem::of(runtime())
                       .jump(object(), movementStartPos, 2, 1, speed)
                       .setLoops(-1)
                       .onUpdate([this] { followBounce(); });
}

void BallController::followBounce() {
    const float y = object().position().y;
    // Heights 0.5, 2.0, 0.8, 1.1 set the flag at 0.8 and report one landing at 1.1. Equal heights
    // change nothing.
    if (y < lastHeight_) {
        falling_ = true;
    } else if (y > lastHeight_ && falling_) {
        falling_ = false;
        if (auto* controller = MergeClickerGameController::instance.get()) controller->BallLanded(*this);
    }
    lastHeight_ = y;
}

void BallController::StopBallMovement() {
    ballMovement.kill();  // nothing when no loop runs
    ballMovement = {};
    fast_ = false;
}

void BallController::IncreaseSpeed() {
    // A ball still flying to its slot has no loop yet, so a tap leaves it at normal speed.
    if (!ballMovement.isActive()) return;
    ballMovement.setTimeScale(2);
    fast_ = true;
}

void BallController::DecreseSpeed() {
    if (!ballMovement.isActive()) return;
    ballMovement.setTimeScale(1);
    fast_ = false;
}

void BallController::DestroyBall() {
    object().destroy();
}

void BallController::reflect(engine::TypeBuilder<BallController>& t) {
    t.field("ballLevel", &BallController::ballLevel)
        .field("ballLevelText", &BallController::ballLevelText)
        .field("ballMaterials", &BallController::ballMaterials)
        .field("movementStartPos", &BallController::movementStartPos)
        .field("fast", &BallController::fast_);
}

}  // namespace game
