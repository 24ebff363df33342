// Registers the arcade-idle mode's components and assets with every field under its code name.
#include "engine/core/TypeRegistry.h"
#include "game/core/GameController.h"
#include "game/idle/ArcadeIdleGameController.h"
#include "game/idle/ArcadeIdleResources.h"
#include "game/idle/CollectZoneController.h"
#include "game/idle/GenerateZoneController.h"
#include "game/idle/IdleContentRules.h"
#include "game/idle/IdlePlayerController.h"
#include "game/idle/MaxTextController.h"
#include "game/idle/SiteLookController.h"
#include "game/idle/ZoneController.h"

namespace game {

// The second template argument names each type's base, and ZoneController is added ahead of the
// two zones that name it as theirs. ZoneController has a pure virtual BehaviourCoroutine, so only
// its derived zones can exist as objects. The fields both zones share are listed once, in its
// reflect. Each string repeats its class name letter for letter.
void registerIdleGameTypes(engine::TypeRegistry& r) {
    r.add<ArcadeIdleResources, engine::Asset>("ArcadeIdleResources");
    r.add<ArcadeIdleGameController, GameController>("ArcadeIdleGameController");
    r.add<IdlePlayerController, engine::Component>("IdlePlayerController");
    r.add<MaxTextController, engine::Component>("MaxTextController");
    r.add<ZoneController, engine::Component>("ZoneController");
    r.add<CollectZoneController, ZoneController>("CollectZoneController");
    r.add<GenerateZoneController, ZoneController>("GenerateZoneController");
    r.add<SiteLookController, engine::Component>("SiteLookController");
    // Takes no registry, unlike the calls above.
    addIdleContentRules();
}

}  // namespace game
