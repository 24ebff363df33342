// Registers the game core's components and assets with every field under its code name.
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiActions.h"
#include "game/core/AudioEvent.h"
#include "game/core/GameController.h"
#include "game/core/LevelController.h"
#include "game/core/RemoteVariables.h"
#include "game/core/Variables.h"
#include "game/core/VariablesData.h"

namespace game {

void registerCoreGameTypes(engine::TypeRegistry& r) {
    r.add<BoolVariable, engine::Asset>("BoolVariable");
    r.add<IntVariable, engine::Asset>("IntVariable");
    r.add<FloatVariable, engine::Asset>("FloatVariable");
    r.add<StringVariable, engine::Asset>("StringVariable");
    r.add<ClampVariable, engine::Asset>("ClampVariable");
    r.add<IntListVariable, engine::Asset>("IntListVariable");
    r.add<FloatListVariable, engine::Asset>("FloatListVariable");
    r.add<UpgradeVariable, engine::Asset>("UpgradeVariable");
    r.add<Materials, engine::Asset>("Materials");
    r.add<AudioEvent, engine::Asset>("AudioEvent");
    r.add<SimpleAudioEvent, AudioEvent>("SimpleAudioEvent");
    r.add<PitchAudioEvent, AudioEvent>("PitchAudioEvent");

    r.add<VariablesData, engine::Component>("VariablesData");
    r.addEnum<GameController::MoneyCollectSelection>("MoneyCollectSelection",
                                                     {{"onSceneObject", 0}, {"onUI", 1}});
    r.add<GameController, engine::Component>("GameController");
    r.add<LevelController, engine::Component>("LevelController");
    r.add<RemoteVariables, engine::Component>("RemoteVariables");

    // Operations content binds to buttons (ClickBinding).
    auto& actions = engine::UiActions::instance();
    actions.add<GameController>("OpenInstagramPage", &GameController::OpenInstagramPage);
    actions.add<LevelController>("StopLoadRoutine", &LevelController::StopLoadRoutine);
}

}  // namespace game
