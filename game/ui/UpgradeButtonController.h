#pragma once
// A button that buys one upgrade: it shows the upgrade's name, saved level and next price, greys
// out when the banked money does not cover the price, reads "MAX" past the last level, and on a
// click takes the price from the banked money and raises the saved level and amount.
#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/ui/Panel.h"

namespace game {

class UpgradeVariable;

class UpgradeButtonController : public engine::Component {
  public:
    static inline engine::Event<> OnUpgraded;

    std::shared_ptr<UpgradeVariable> upgradeVar;
    engine::Handle<engine::TextLabel> buttonNameLabel;
    engine::Handle<engine::Image> buttonIcon;
    engine::Handle<engine::TextLabel> buttonLevelText;
    engine::Handle<engine::TextLabel> buttonPriceText;
    Panel::SidePanels upgradeButtonShownPanels = Panel::SidePanels::startPanel;
    engine::Handle<engine::Button> button;
    engine::Color enabledColor;
    engine::Color disabledColor;
    float currentUpgradePrice = 0;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    virtual void CheckAvailability();
    virtual void Upgrade();
    virtual void EnableButton();
    virtual void MaxButton();
    virtual void DisableButton();

    void SetButtonName();
    float CalculateCurrentPrice(int currentUpgradeLevel) const;
    bool isSelected(Panel::SidePanels panelSelection) const {
        return Panel::shares(panelSelection, upgradeButtonShownPanels);
    }

    static void reflect(engine::TypeBuilder<UpgradeButtonController>& t);

  protected:
    // The saved level of the upgrade (default 1), or 1 without an upgrade.
    int savedLevel() const;
    void showAffordability(bool affordable);
    void paintLabels(engine::Color c, bool withPrice);

  private:
    void clicked() { Upgrade(); }
    void moneyChanged() { CheckAvailability(); }
};

}  // namespace game
