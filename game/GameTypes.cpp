/*
 * Fills the shared type registry in a fixed order, engine types first and then the game's groups
 * one after another.
 */
#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"

namespace game {

// Declared by hand instead of through headers, so each definition must match this signature in
// namespace game or linking fails.
void registerCoreGameTypes(engine::TypeRegistry&);
void registerUiGameTypes(engine::TypeRegistry&);
void registerRunnerGameTypes(engine::TypeRegistry&);
void registerMinigamesGameTypes(engine::TypeRegistry&);
void registerClickerGameTypes(engine::TypeRegistry&);
void registerDevtoolsGameTypes(engine::TypeRegistry&);
void registerIdleGameTypes(engine::TypeRegistry&);
void registerMergeGameTypes(engine::TypeRegistry&);
void registerMergeRunnerGameTypes(engine::TypeRegistry&);

void registerGameTypes() {
    // Game types build on engine ones, as BallController does on engine::Component.
    engine::registerEngineTypes();
    engine::TypeRegistry& r = engine::TypeRegistry::instance();
    registerCoreGameTypes(r);
    registerUiGameTypes(r);
    registerRunnerGameTypes(r);
    registerMinigamesGameTypes(r);
    registerClickerGameTypes(r);
    registerDevtoolsGameTypes(r);
    registerIdleGameTypes(r);
    registerMergeGameTypes(r);
    registerMergeRunnerGameTypes(r);
}

}  // namespace game
