#pragma once
// The label over the machine: "Level " and the player's power (unclamped: the gate amounts as
// the player's events carry them, plus both upgrade levels plus one).
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class PlayerLevelTextController : public engine::Component {
  public:
    float powerInLevel = 0;
    float power = 0;

    void ChangeText(int powerIn);

    void onFirstFrame() override { ChangeText(0); }
    void onEnable() override;
    void onDisable() override;

    static void reflect(engine::TypeBuilder<PlayerLevelTextController>& t);
};

}  // namespace game
