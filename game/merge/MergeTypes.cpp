// Registers the merge-gate mode's components with every field under its code name.
#include "engine/core/TypeRegistry.h"
#include "game/core/GameController.h"
#include "game/merge/AddGateUpgradeButtonController.h"
#include "game/merge/HolderController.h"
#include "game/merge/InGameGateController.h"
#include "game/merge/MergeAreaController.h"
#include "game/merge/MergeGateController.h"
#include "game/merge/MergeGateGameController.h"
#include "game/merge/MergeGateLevelController.h"
#include "game/merge/ObstacleHitController.h"

namespace game {

// The second template argument of each entry names the base type. Most entries sit directly on
// Component; the game controller and the upgrade button name game classes instead, so changing
// either one's C++ base means changing its entry here too.
void registerMergeGameTypes(engine::TypeRegistry& r) {
    using engine::Component;
    // Each row pairs a text name with the number of an enumerator. Reordering the C++ enum without
    // this table would make a name stand for a different holder type.
    r.addEnum<HolderController::HolderType>("HolderType", {{"mergeArea", 0}, {"inGame", 1}});
    // The names count from one and the values from zero, so "three" is 2. Code that shows or saves
    // a version as a level has to add one.
    r.addEnum<MergeGateController::AvailableVersions>(
        "AvailableVersions", {{"one", 0}, {"two", 1}, {"three", 2}, {"four", 3}, {"five", 4}});
    r.addEnum<MergeGateController::CurrentStates>("CurrentStates", {{"notSelected", 0},
                                                                    {"selected", 1},
                                                                    {"onMergeSpot", 2},
                                                                    {"onAvailableSpot", 3},
                                                                    {"onNotAvailableSpot", 4}});
    r.add<HolderController, Component>("HolderController");
    r.add<MergeAreaController, Component>("MergeAreaController");
    r.add<MergeGateController, Component>("MergeGateController");
    r.add<MergeGateGameController, GameController>("MergeGateGameController");
    r.add<AddGateUpgradeButtonController, UpgradeButtonController>("AddGateUpgradeButtonController");
    r.add<InGameGateController, Component>("InGameGateController");
    r.add<ObstacleHitController, Component>("ObstacleHitController");
    r.add<MergeGateLevelController, Component>("MergeGateLevelController");
}

}  // namespace game
