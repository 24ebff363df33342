/*
 * Keeps one live controller for the arcade-idle mode and decides when its level is won. Other
 * components reach it through instance, or through require when its absence should be logged in
 * their name. A building site calls CheckBuildings as a delivery lands, and the character passes
 * its sounds to play.
 */
#include "game/idle/ArcadeIdleGameController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/idle/GenerateZoneController.h"

namespace game {

void ArcadeIdleGameController::onCreate() {
    GameController::onCreate();
    // A second controller removes itself in the base step; only the live one is the instance.
    if (!destroyed()) instance = this;
}

ArcadeIdleGameController* ArcadeIdleGameController::require(const engine::Component& caller) {
    ArcadeIdleGameController* game = instance.get();
    if (game && !game->destroyed()) return game;
    caller.object().logError(caller.typeName() + ": no ArcadeIdleGameController in the scene");
    return nullptr;
}

// Stops at the first target that is missing, has no GenerateZoneController or still needs
// something, so a broken entry holds the level open instead of counting as finished. An empty list
// skips the loop and completes the level on the first call.
bool ArcadeIdleGameController::CheckBuildings() {
    for (std::size_t i = 0; i < buildingTargets.size(); ++i) {
        engine::SceneObject* target = buildingTargets[i].get();
        if (!target) {
            object().logError("ArcadeIdleGameController: buildingTargets[" + std::to_string(i) +
                              "] is missing");
            return false;
        }
        auto* site = target->requireComponent<GenerateZoneController>();
        if (!site) return false;
        if (site->CheckNeeds()) return false;
    }
    if (GameController* game = GameController::Instance()) game->LevelCompleted();
    return true;
}

void ArcadeIdleGameController::play(const std::shared_ptr<AudioEvent>& sound) {
    if (!sound) return;
    sound->Play(audioSource.get(), this);
}

void ArcadeIdleGameController::reflect(engine::TypeBuilder<ArcadeIdleGameController>& t) {
    t.field("buildingTargets", &ArcadeIdleGameController::buildingTargets)
        .field("resourceCollectTime", &ArcadeIdleGameController::resourceCollectTime)
        .field("resourceCreationTime", &ArcadeIdleGameController::resourceCreationTime)
        .field("zoneFillSpeed", &ArcadeIdleGameController::zoneFillSpeed)
        .field("collectAudio", &ArcadeIdleGameController::collectAudio)
        .field("dropAudio", &ArcadeIdleGameController::dropAudio);
}

}  // namespace game
