#pragma once
// The money slider of the cookie mini-game: shown while the mini-game camera is taken, it counts
// what the stamps earn against 400. Layout: child 0 is the bar (fill image on its child 0, the
// percentage label on its child 1), child 1 the money label.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class MinigameTotalMoneyController : public engine::Component {
  public:
    float maxMoney = 400;
    float currentMoney = 0;

    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override;

    void ChangeCurrentMoney(float money);
    void Enable();
    void Disable();
    void UpdateSlider();

    // "%" followed by the share of maxMoney as a percentage with at most two decimals.
    static std::string PercentText(float currentMoney, float maxMoney);
    // "$" followed by the amount.
    static std::string MoneyText(float currentMoney);

    static void reflect(engine::TypeBuilder<MinigameTotalMoneyController>& t);

  private:
    void showParts(bool on);
};

}  // namespace game
