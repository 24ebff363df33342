// Registers the press runner's components with every field under its code name.
#include "engine/core/TypeRegistry.h"
#include "game/core/GameController.h"
#include "game/runner/BandTextureMover.h"
#include "game/runner/CameraController.h"
#include "game/runner/DoubleGateManager.h"
#include "game/runner/GateBuffType.h"
#include "game/runner/GateController.h"
#include "game/runner/GatePressController.h"
#include "game/runner/MaterialInstance.h"
#include "game/runner/MoneyCollectableController.h"
#include "game/runner/PlayerController.h"
#include "game/runner/PlayerLevelController.h"
#include "game/runner/PlayerLevelTextController.h"
#include "game/runner/PressedObjectController.h"
#include "game/runner/PressedObjectMovement.h"
#include "game/runner/RunnerGameController.h"
#include "game/runner/RunnerLinkBindings.h"
#include "game/runner/RunnerSounds.h"
#include "game/runner/SideWallsController.h"

namespace game {

// Each add ties a class and its base to the string it is registered under. The compiler does not
// compare that string with the class, so renaming a class leaves its registered name as it was.
void registerRunnerGameTypes(engine::TypeRegistry& r) {
    // The names are paired with numbers by hand, so a change to the values of GateBuffType has to
    // be repeated here.
    r.addEnum<GateBuffType>("GateBuffType", {{"Length", 0}, {"Power", 1}, {"Range", 2}, {"FireRate", 3}});
    r.add<PlayerController, engine::Component>("PlayerController");
    r.add<GateController, engine::Component>("GateController");
    r.add<DoubleGateManager, engine::Component>("DoubleGateManager");
    r.add<PlayerLevelController, engine::Component>("PlayerLevelController");
    r.add<PlayerLevelTextController, engine::Component>("PlayerLevelTextController");
    r.add<PressedObjectController, engine::Component>("PressedObjectController");
    r.add<PressedObjectMovement, engine::Component>("PressedObjectMovement");
    r.add<BandTextureMover, engine::Component>("BandTextureMover");
    r.add<GatePressController, engine::Component>("GatePressController");
    r.add<MaterialInstance, engine::Component>("MaterialInstance");
    // The base is GameController here, not engine::Component as in the other lines, so the
    // registry knows this class as a kind of GameController.
    r.add<RunnerGameController, GameController>("RunnerGameController");
    r.add<CameraController, engine::Component>("CameraController");
    r.add<MoneyCollectableController, engine::Component>("MoneyCollectableController");
    // Its reflect function is empty, so this type brings no fields of its own.
    r.add<SideWallsController, engine::Component>("SideWallsController");
    // The field names come from the class's own reflect function, so a new sound is added there
    // and not here.
    r.add<RunnerSounds, engine::Component>("RunnerSounds");
    bindRunnerLinks();

    // Operations a script may `call`.
    r.extend<GateController>()
        .operation("GetBuffAmount", &GateController::GetBuffAmount)
        .operation("IsDeactivated", &GateController::IsDeactivated)
        .operation("DeactivateGate", &GateController::DeactivateGate, {"shouldShowEffects"});
    // The braces name the method's arguments in order. ChangeScale has one, count, and a new
    // parameter would need its name added here.
    r.extend<PlayerLevelController>().operation("ChangeScale", &PlayerLevelController::ChangeScale,
                                                {"count"});
}

}  // namespace game
