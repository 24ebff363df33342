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

// Ties each type to the name content uses for it and to its base type; the reflect functions below
// supply the fields. A new asset or component of the game core needs a line here as well as its
// own reflect.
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
    // The abstract base of the two events below, which name it as their base instead of
    // engine::Asset.
    r.add<AudioEvent, engine::Asset>("AudioEvent");
    r.add<SimpleAudioEvent, AudioEvent>("SimpleAudioEvent");
    r.add<PitchAudioEvent, AudioEvent>("PitchAudioEvent");

    r.add<VariablesData, engine::Component>("VariablesData");
    // The numbers must stay equal to the enumerators in GameController, whose
    // moneyCollectSelection field has this type.
    r.addEnum<GameController::MoneyCollectSelection>("MoneyCollectSelection",
                                                     {{"onSceneObject", 0}, {"onUI", 1}});
    r.add<GameController, engine::Component>("GameController");
    r.add<LevelController, engine::Component>("LevelController");
    r.add<RemoteVariables, engine::Component>("RemoteVariables");

    // Operations content binds to buttons (ClickBinding).
    auto& actions = engine::UiActions::instance();
    // Buttons refer to these operations by the quoted name, so renaming the method is harmless
    // while changing the string breaks the buttons bound to it.
    actions.add<GameController>("OpenInstagramPage", &GameController::OpenInstagramPage);
    actions.add<LevelController>("StopLoadRoutine", &LevelController::StopLoadRoutine);
}

void VariablesData::reflect(engine::TypeBuilder<VariablesData>& t) {
    t.field("Variables", &VariablesData::Variables);
}

// The quoted names are separate from the C++ members: a member can be renamed freely as long as
// its string stays the same.
void BoolVariable::reflect(engine::TypeBuilder<BoolVariable>& t) {
    t.field("Id", &BoolVariable::Id).field("Value", &BoolVariable::Value);
}

void IntVariable::reflect(engine::TypeBuilder<IntVariable>& t) {
    t.field("Id", &IntVariable::Id).field("Value", &IntVariable::Value);
}

// Value also changes during play: the game controller keeps the level's money in one of these and
// reads the first-run total from another.
void FloatVariable::reflect(engine::TypeBuilder<FloatVariable>& t) {
    t.field("Id", &FloatVariable::Id).field("Value", &FloatVariable::Value);
}

// The game controller's profile link is an asset of this type.
void StringVariable::reflect(engine::TypeBuilder<StringVariable>& t) {
    t.field("Id", &StringVariable::Id).field("Value", &StringVariable::Value);
}

void ClampVariable::reflect(engine::TypeBuilder<ClampVariable>& t) {
    t.field("Id", &ClampVariable::Id)
        .field("MaxValue", &ClampVariable::MaxValue)
        .field("MinValue", &ClampVariable::MinValue);
}

void IntListVariable::reflect(engine::TypeBuilder<IntListVariable>& t) {
    t.field("Id", &IntListVariable::Id).field("Value", &IntListVariable::Value);
}

// The merge clicker's income table is one of these, with one value for each ball level.
void FloatListVariable::reflect(engine::TypeBuilder<FloatListVariable>& t) {
    t.field("Id", &FloatListVariable::Id).field("Value", &FloatListVariable::Value);
}

void Materials::reflect(engine::TypeBuilder<Materials>& t) {
    t.field("pairName", &Materials::pairName).field("pairValue", &Materials::pairValue);
}

// UpgradeName is also the stem of the saved keys, and InitialValue is the amount saved on the
// first run. An upgrade named "Speed" is stored under "SpeedLevel" and "SpeedAmount", so a new
// name starts from new keys and leaves the old progress behind.
void UpgradeVariable::reflect(engine::TypeBuilder<UpgradeVariable>& t) {
    t.field("UpgradeName", &UpgradeVariable::UpgradeName)
        .field("UpgradeMaxLevel", &UpgradeVariable::UpgradeMaxLevel)
        .field("InitialPrice", &UpgradeVariable::InitialPrice)
        .field("InitialValue", &UpgradeVariable::InitialValue)
        .field("valueIncreasePerLevel", &UpgradeVariable::valueIncreasePerLevel)
        .field("upgradePrices", &UpgradeVariable::upgradePrices)
        .field("increasePerLevel", &UpgradeVariable::increasePerLevel)
        .field("increaseOfIncrease", &UpgradeVariable::increaseOfIncrease);
}

}  // namespace game
