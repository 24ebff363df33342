/*
 * Sells one upgrade from a button and keeps its labels in step with the player's money.
 * CheckAvailability is the centre: it compares the saved level and money with the price, then puts
 * the button in its affordable, unaffordable or maxed state. It runs on enable and after each
 * purchase. Upgrade charges the price that CheckAvailability last stored, so that check must come
 * first.
 */
#include "game/ui/UpgradeButtonController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"
#include "game/core/NumberFormat.h"
#include "game/core/Variables.h"
#include "game/core/Zorvik.h"
#include "game/ui/PanelParts.h"
#include "game/ui/UpgradePanel.h"

namespace game {

void UpgradeButtonController::onCreate() {
    button = getComponent<engine::Button>();
    if (button)
        button->onClick.subscribe(this, &UpgradeButtonController::clicked);
    else
        ui::missing(*this, "Button on its object");
}

void UpgradeButtonController::onEnable() {
    currentUpgradePrice = 0;
    GameController::OnTotalMoneyChanged.subscribe(this, &UpgradeButtonController::moneyChanged);
    // The colours are copied before CheckAvailability because it paints the labels with them.
    // Without an UpgradePanel above, the button keeps its own colours.
    if (auto* panel = object().getComponentInParent<UpgradePanel>()) {
        enabledColor = panel->enabledColor;
        disabledColor = panel->disabledColor;
    }
    CheckAvailability();
    SetButtonName();
}

void UpgradeButtonController::onDisable() {
    GameController::OnTotalMoneyChanged.unsubscribe(this, &UpgradeButtonController::moneyChanged);
}

int UpgradeButtonController::savedLevel() const {
    return upgradeVar ? Data::GetInt(Data::LevelKey(upgradeVar->UpgradeName), 1) : 1;
}

// With InitialPrice 100, increasePerLevel 50 and increaseOfIncrease 10, level 1 costs 100, level 2
// costs 150 and level 3 costs 210. Levels below 2 skip the loop and cost InitialPrice.
float UpgradeButtonController::CalculateCurrentPrice(int currentUpgradeLevel) const {
    if (!upgradeVar) return 0;
    // Summed level by level in single precision, as the step grows by increaseOfIncrease each level.
    float price = upgradeVar->InitialPrice;
    for (int l = 2; l <= currentUpgradeLevel; ++l)
        price += upgradeVar->increasePerLevel + upgradeVar->increaseOfIncrease * static_cast<float>(l - 2);
    return price;
}

void UpgradeButtonController::CheckAvailability() {
    if (!upgradeVar) return ui::missing(*this, "upgradeVar");
    float money = Data::GetFloat(Data::TotalCurrency, 0);
    int level = savedLevel();
    // -1 means no limit. The test is "greater than", so a maximum of 3 still sells at levels 1, 2
    // and 3 and shows MAX at level 4.
    if (upgradeVar->UpgradeMaxLevel != -1 && level > upgradeVar->UpgradeMaxLevel) {
        MaxButton();
        return;
    }
    const auto& prices = upgradeVar->upgradePrices;
    // Listed prices start at level 1, so three entries serve levels 1 to 3. From level 4 the
    // formula takes over, counting from InitialPrice and not from the last listed price. The level
    // >= 1 test also keeps the cast from wrapping a negative index.
    bool listed = level >= 1 && static_cast<std::size_t>(level - 1) < prices.size();
    currentUpgradePrice = listed ? prices[static_cast<std::size_t>(level - 1)] : CalculateCurrentPrice(level);
    if (money >= currentUpgradePrice)
        EnableButton();
    else
        DisableButton();
}

void UpgradeButtonController::Upgrade() {
    if (!upgradeVar) return ui::missing(*this, "upgradeVar");
    // Only the affordable state takes a purchase, also when called other than by a click.
    if (button && !button->interactable) return;
    auto* gc = GameController::Instance();
    if (!gc) return ui::missing(*this, "GameController instance");
    // Charged before the level rises, while currentUpgradePrice still belongs to the level being
    // bought.
    gc->SetCollectable(-currentUpgradePrice);
    const std::string& name = upgradeVar->UpgradeName;
    // Level and amount both count from 1 when unsaved: with valueIncreasePerLevel 0.5, the first
    // purchase stores level 2 and amount 1.5.
    Data::SetInt(Data::LevelKey(name), Data::GetInt(Data::LevelKey(name), 1) + 1);
    Data::SetFloat(Data::AmountKey(name),
                   Data::GetFloat(Data::AmountKey(name), 1) + upgradeVar->valueIncreasePerLevel);
    Data::Save();
    // Runs after the new level is stored, so it prices the next one, and before OnUpgraded, so
    // subscribers find the button already updated.
    CheckAvailability();
    OnUpgraded.raise();
    ZorvikSDK::Zorvik::VibrateSoft();
}

void UpgradeButtonController::paintLabels(engine::Color c, bool withPrice) {
    if (auto* l = buttonNameLabel.get()) l->color = c;
    if (auto* l = buttonLevelText.get()) l->color = c;
    if (withPrice)
        if (auto* l = buttonPriceText.get()) l->color = c;
}

void UpgradeButtonController::showAffordability(bool affordable) {
    // This flag is also what Upgrade checks, so it blocks direct calls as well as clicks.
    if (button) button->interactable = affordable;
    engine::Color c = affordable ? enabledColor : disabledColor;
    ui::setText(*this, buttonLevelText.get(), "buttonLevelText",
                "LEVEL " + NumberFormat::plain(savedLevel()));
    ui::setText(*this, buttonPriceText.get(), "buttonPriceText", NumberFormat::plain(currentUpgradePrice));
    // The icon keeps its own colours (a coin tinted with a label's colour no longer reads as one);
    // the labels alone tell whether the upgrade is affordable.
    paintLabels(c, true);
}

void UpgradeButtonController::EnableButton() {
    showAffordability(true);
}
void UpgradeButtonController::DisableButton() {
    showAffordability(false);
}

void UpgradeButtonController::MaxButton() {
    if (button) button->interactable = false;
    ui::setText(*this, buttonLevelText.get(), "buttonLevelText", "MAX");
    ui::setActive(*this, buttonLevelText.get(), "buttonLevelText", true);
    if (auto* l = buttonPriceText.get()) l->object().setActive(false);
    if (auto* icon = buttonIcon.get()) icon->object().setActive(false);
    // The price label was just hidden, so only the name and level are painted.
    paintLabels(disabledColor, false);
}

void UpgradeButtonController::SetButtonName() {
    // A missing upgradeVar is passed over quietly, since CheckAvailability has just logged it in
    // onEnable.
    if (upgradeVar) ui::setText(*this, buttonNameLabel.get(), "buttonNameLabel", upgradeVar->UpgradeName);
}

void UpgradeButtonController::reflect(engine::TypeBuilder<UpgradeButtonController>& t) {
    t.field("upgradeVar", &UpgradeButtonController::upgradeVar)
        .field("buttonNameLabel", &UpgradeButtonController::buttonNameLabel)
        .field("buttonIcon", &UpgradeButtonController::buttonIcon)
        .field("buttonLevelText", &UpgradeButtonController::buttonLevelText)
        .field("buttonPriceText", &UpgradeButtonController::buttonPriceText)
        .field("upgradeButtonShownPanels", &UpgradeButtonController::upgradeButtonShownPanels)
        .field("button", &UpgradeButtonController::button)
        .field("enabledColor", &UpgradeButtonController::enabledColor)
        .field("disabledColor", &UpgradeButtonController::disabledColor)
        .field("currentUpgradePrice", &UpgradeButtonController::currentUpgradePrice);
}

}  // namespace game
