#include "game/GameTypes.h"

#include "engine/EngineTypes.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void registerGameTypes() {
    engine::registerEngineTypes();
}

}  // namespace game
