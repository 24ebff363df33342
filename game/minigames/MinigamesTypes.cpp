// Registers the level-end and mini-game components with the type registry.
#include "engine/core/TypeRegistry.h"
#include "game/minigames/CookieController.h"
#include "game/minigames/CookieLevelController.h"
#include "game/minigames/EndGameManager.h"
#include "game/minigames/HealthBarController.h"
#include "game/minigames/LevelBarController.h"
#include "game/minigames/MiniGameController.h"
#include "game/minigames/MiniGamePlaneController.h"
#include "game/minigames/MinigameTotalMoneyController.h"
#include "game/minigames/ObstacleController.h"
#include "game/minigames/PlaneController.h"
#include "game/minigames/Shooter.h"
#include "game/minigames/Throwable.h"
#include "game/minigames/ThrowablePoolManager.h"
#include "game/minigames/UnlemAnimationController.h"

namespace game {

// Adds each component class of this folder to the registry it is given, with Component as the base
// and a name spelled like the class. A new component needs its header included above, since the
// template takes the class itself, and one more call here.
void registerMinigamesGameTypes(engine::TypeRegistry& r) {
    using engine::Component;
    // The registered name also reaches the logs: MiniGameParts::componentAt prints it when a
    // lookup fails, so a missing cookie display is reported as "has no CookieLevelController".
    // Renaming a string here changes those messages, and the class name and the string have to be
    // kept in step by hand.
    r.add<EndGameManager, Component>("EndGameManager");
    r.add<ObstacleController, Component>("ObstacleController");
    r.add<HealthBarController, Component>("HealthBarController");
    r.add<LevelBarController, Component>("LevelBarController");
    r.add<CookieController, Component>("CookieController");
    r.add<MiniGameController, Component>("MiniGameController");
    r.add<CookieLevelController, Component>("CookieLevelController");
    r.add<UnlemAnimationController, Component>("UnlemAnimationController");
    r.add<PlaneController, Component>("PlaneController");
    r.add<MiniGamePlaneController, Component>("MiniGamePlaneController");
    r.add<MinigameTotalMoneyController, Component>("MinigameTotalMoneyController");
    r.add<Shooter, Component>("Shooter");
    r.add<Throwable, Component>("Throwable");
    r.add<ThrowablePoolManager, Component>("ThrowablePoolManager");
}

}  // namespace game
