/*
 * Runs a level from its starting gates to its result. Until the wave starts, onUpdate applies the
 * hit point scale; while it runs, onUpdate marches the wave towards the defence line and looks for
 * a win or a loss. Both phases share the obstacle list that gatherWave fills once. The end is
 * delayed, then the level's money is banked before the result is told.
 */
#include "game/merge/MergeGateLevelController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/GameController.h"
#include "game/core/Variables.h"
#include "game/merge/MergeAreaController.h"
#include "game/minigames/ObstacleController.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/PanelManager.h"

namespace game {

void MergeGateLevelController::onCreate() {
    if (!registerInstance()) return;
    if (startButton) startButton->onClick.subscribe(this, &MergeGateLevelController::startPressed);
    // The scale assets matter only to a level with a wave. Without them the code falls back to a
    // speed scale of 1 and unchanged hit points.
    if (!wave) return;
    if (!waveSpeedScale)
        object().logError("MergeGateLevelController: no waveSpeedScale asset; the wave marches at waveSpeed");
    if (!waveHitPointsScale)
        object().logError(
            "MergeGateLevelController: no waveHitPointsScale asset; the obstacles keep their hit points");
}

void MergeGateLevelController::onDestroy() {
    if (startButton) startButton->onClick.unsubscribe(this, &MergeGateLevelController::startPressed);
}

void MergeGateLevelController::onFirstFrame() {
    MergeAreaController* board = MergeAreaController::Instance();
    if (!board) {
        if (!startingGates.empty())
            object().logError("MergeGateLevelController: no MergeAreaController for the starting gates");
        return;
    }
    // Each entry asks for a free holder anew, after the previous gate was settled. Entries that
    // find none make no gate.
    for (int version : startingGates)
        if (HolderController* holder = board->FindEmptyMergeArea())
            board->InstantiateGate(holder->object(), version);
}

bool MergeGateLevelController::IsWaveRunning() {
    auto* level = Instance();
    return level && level->isWaveRunning;
}

void MergeGateLevelController::StartWave() {
    if (isWaveRunning || !wave || !PanelManager::IsPanelActive<GamePlayPanel>()) return;
    // Gathered here too, as no scale may have been applied before. With an empty list the first
    // running frame would count as a win.
    gatherWave();
    isWaveRunning = waveStarted_ = true;
    if (startButton) startButton->object().setActive(false);
}

void MergeGateLevelController::gatherWave() {
    if (gathered_ || !wave) return;
    gathered_ = true;
    for (ObstacleController* o : wave->getComponentsInChildren<ObstacleController>()) {
        obstacles_.emplace_back(o);
        // Kept at the same index as its obstacle, so each scale starts from the level's own value:
        // 10 at scale 2 gives 20, and a later 1.5 gives 15, not 30.
        levelHitPoints_.push_back(o->maxHealth);
    }
}

void MergeGateLevelController::scaleHitPoints() {
    // Stops once the wave has started, so a later edit cannot change the health of obstacles
    // already under fire; an unchanged scale is not applied again.
    if (waveStarted_ || !waveHitPointsScale || waveHitPointsScale->Value == hitPointsScaled_) return;
    gatherWave();
    hitPointsScaled_ = waveHitPointsScale->Value;
    // Whole hit points, and at least one: a scale of zero or less still leaves a wave to break.
    for (std::size_t i = 0; i < obstacles_.size(); ++i)
        if (obstacles_[i])
            obstacles_[i]->ChangeHealth(std::max(1.0f, std::round(levelHitPoints_[i] * hitPointsScaled_)));
}

// Counts gathered obstacles, so it gives 0 until gatherWave has run.
int MergeGateLevelController::ObstaclesLeft() const {
    int left = 0;
    for (const auto& o : obstacles_)
        if (o && o->currentHealth > 0) ++left;
    return left;
}

void MergeGateLevelController::onUpdate() {
    if (!wave) return;
    if (!isWaveRunning) return scaleHitPoints();
    // Read each frame, so an edited scale changes the march at once: speed 2 at scale 1.5 moves
    // 0.06 in a frame of 0.02 seconds.
    const float speed = waveSpeed * (waveSpeedScale ? waveSpeedScale->Value : 1.0f);
    wave->translate({0, 0, -speed * time().deltaTime()});
    bool anyLeft = false;
    for (const auto& o : obstacles_) {
        if (!o || o->currentHealth <= 0) continue;
        anyLeft = true;
        // One living obstacle at the line loses the level. Returning here skips the win check, so
        // the wave ends once.
        if (o->object().position().z <= defenceLineZ) return endWave(false);
    }
    if (!anyLeft) endWave(true);
}

void MergeGateLevelController::endWave(bool won) {
    // Cleared before the wait, or the next frames would march on and end the wave again.
    isWaveRunning = false;
    // The last obstacles' money is still flying to the counter: it reaches the level money
    // half a second after the hit, and the level ends once it has.
    constexpr double kCoinsLandSeconds = 0.6;
    invoke(
        "EndLevel", kCoinsLandSeconds, [this, won] { endLevel(won); }, engine::TimeMode::Real);
}

void MergeGateLevelController::endLevel(bool won) {
    GameController* gc = GameController::Instance();
    if (!gc) return object().logError("MergeGateLevelController: no GameController to end the level");
    // Banked here, won or lost, through the path that tells the counters and the gate button;
    // the level flow then finds no level money left to bank.
    if (gc->sessionCurrency && gc->sessionCurrency->Value > 0) {
        const float earned = gc->sessionCurrency->Value;
        // Emptied before the amount is passed on, so whatever SetCollectable sets off does not
        // find the same money still waiting.
        gc->sessionCurrency->Value = 0;
        gc->SetCollectable(earned);
    }
    if (won)
        gc->LevelCompleted();
    else
        gc->GameOver();
}

void MergeGateLevelController::reflect(engine::TypeBuilder<MergeGateLevelController>& t) {
    t.field("startingGates", &MergeGateLevelController::startingGates)
        .field("startButton", &MergeGateLevelController::startButton)
        .field("wave", &MergeGateLevelController::wave)
        .field("waveSpeed", &MergeGateLevelController::waveSpeed)
        .field("defenceLineZ", &MergeGateLevelController::defenceLineZ)
        .field("waveSpeedScale", &MergeGateLevelController::waveSpeedScale)
        .field("waveHitPointsScale", &MergeGateLevelController::waveHitPointsScale)
        .field("isWaveRunning", &MergeGateLevelController::isWaveRunning);
}

}  // namespace game
