#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void registerCoreGameTypes(engine::TypeRegistry&);
void registerUiGameTypes(engine::TypeRegistry&);
void registerRunnerGameTypes(engine::TypeRegistry&);
void registerMinigamesGameTypes(engine::TypeRegistry&);
void registerMergeGameTypes(engine::TypeRegistry&);

void registerGameTypes() {
    engine::registerEngineTypes();
    engine::TypeRegistry& r = engine::TypeRegistry::instance();
    registerCoreGameTypes(r);
    registerUiGameTypes(r);
    registerRunnerGameTypes(r);
    registerMinigamesGameTypes(r);
    registerMergeGameTypes(r);
}

}  // namespace game
