/*
 * Keeps a running total of gate amounts and writes it, plus the level's starting power, into a
 * text label. Power and length gate events both arrive in ChangeText while the component is
 * enabled, and each call adds its argument to powerInLevel before the label is rebuilt. The first
 * frame passes 0, which draws the label and leaves the total as it was.
 */
#include "game/runner/PlayerLevelTextController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/presentation/SceneText.h"
#include "game/core/Data.h"
#include "game/core/NumberFormat.h"
#include "game/runner/PlayerController.h"
#include "game/runner/RunnerRules.h"

namespace game {

void PlayerLevelTextController::onEnable() {
    PlayerController::OnPowerGateBuffAdded.subscribe(this, &PlayerLevelTextController::ChangeText);
    PlayerController::OnLengthGateBuffAdded.subscribe(this, &PlayerLevelTextController::ChangeText);
}

void PlayerLevelTextController::onDisable() {
    PlayerController::OnPowerGateBuffAdded.unsubscribe(this, &PlayerLevelTextController::ChangeText);
    PlayerController::OnLengthGateBuffAdded.unsubscribe(this, &PlayerLevelTextController::ChangeText);
}

void PlayerLevelTextController::ChangeText(int powerIn) {
    powerInLevel += static_cast<float>(powerIn);
    // The saved levels are read again on each call: with levels 2 and 3 and gates worth 5, start
    // is 6 and power 11.
    int start = RunnerRules::startPower(Data::GetInt(Data::LevelKey(Data::Press), 0),
                                        Data::GetInt(Data::LevelKey(Data::Power), 0));
    power = powerInLevel + static_cast<float>(start);
    if (auto* label = object().requireComponent<engine::SceneText>())
        label->setText("Level " + NumberFormat::plain(power));
}

void PlayerLevelTextController::reflect(engine::TypeBuilder<PlayerLevelTextController>& t) {
    t.field("powerInLevel", &PlayerLevelTextController::powerInLevel)
        .field("power", &PlayerLevelTextController::power);
}

}  // namespace game
