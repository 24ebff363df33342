/*
 * Loads the level scene that matches the saved level, either one frame after the first frame or at
 * once when StopLoadRoutine gets there first. Both paths end in LoadNextScene, and
 * isNextSceneLoaded keeps the second one from loading again.
 */
#include "game/core/LevelController.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Data.h"
#include "game/core/SceneIndexRule.h"

namespace game {

void LevelController::onFirstFrame() {
    isNextSceneLoaded = false;
    startRoutine(loadAfterOneFrame());
}

engine::Routine LevelController::loadAfterOneFrame() {
    co_await engine::nextFrame();
    if (!isNextSceneLoaded) LoadNextScene();
}

void LevelController::StopLoadRoutine() {
    if (isNextSceneLoaded) return;
    stopAllRoutines();
    LoadNextScene();
}

void LevelController::LoadNextScene() {
    // Set before the checks below, so an attempt that finds no scene still counts and the delayed
    // routine does not repeat it.
    isNextSceneLoaded = true;
    auto& rt = runtime();
    // With 12 scenes in the build and level 23, 23 mod 10 picks "Level 3".
    auto index = sceneIndexFor(Data::GetInt(Data::Level, 1), rt.sceneCountInBuild());
    if (!index) {
        log().error("LevelController: the build holds no level scene to load");
        return;
    }
    if (rt.activeScene().name() != index->sceneName()) rt.loadScene(index->sceneName());
}

void LevelController::reflect(engine::TypeBuilder<LevelController>& t) {
    t.field("isNextSceneLoaded", &LevelController::isNextSceneLoaded);
}

}  // namespace game
