/*
 * Sums the money earned in the cookie mini-game and shows it as an amount, a bar and a percentage.
 * Cookie events add to the sum, while the two camera events show the parts or hide them and start
 * over. Each change of the sum is followed by UpdateSlider, which redraws everything from
 * currentMoney and maxMoney and holds no state of its own.
 */
#include "game/minigames/MinigameTotalMoneyController.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/NumberFormat.h"
#include "game/minigames/CookieController.h"
#include "game/minigames/MiniGameParts.h"
#include "game/runner/PlayerController.h"

namespace game {

using Self = MinigameTotalMoneyController;

void MinigameTotalMoneyController::onEnable() {
    CookieController::OnCookieGiveMoney.subscribe(this, &Self::ChangeCurrentMoney);
    PlayerController::OnMiniGameCameraChange.subscribe(this, &Self::Enable);
    PlayerController::OnNormalCameraChange.subscribe(this, &Self::Disable);
}

void MinigameTotalMoneyController::onDisable() {
    CookieController::OnCookieGiveMoney.unsubscribe(this, &Self::ChangeCurrentMoney);
    PlayerController::OnMiniGameCameraChange.unsubscribe(this, &Self::Enable);
    PlayerController::OnNormalCameraChange.unsubscribe(this, &Self::Disable);
}

// Overwrites whatever the two reflected fields held before, so a different goal stored with the
// scene has no effect from here on.
void MinigameTotalMoneyController::onFirstFrame() {
    maxMoney = 400;
    currentMoney = 0;
    UpdateSlider();
}

void MinigameTotalMoneyController::ChangeCurrentMoney(float money) {
    currentMoney += money;
    UpdateSlider();
}

void MinigameTotalMoneyController::Enable() {
    showParts(true);
}

// Resets the sum as well as hiding the parts, so the next mini-game starts from 0. The labels are
// rewritten now because Enable does not redraw them.
void MinigameTotalMoneyController::Disable() {
    showParts(false);
    currentMoney = 0;
    UpdateSlider();
}

// Switches child 0, the bar with everything under it, and child 1, the money label. Each is looked
// up on its own, so a missing one does not keep the other from switching.
void MinigameTotalMoneyController::showParts(bool on) {
    for (std::size_t i : {0u, 1u})
        if (engine::SceneObject* part = MiniGameParts::objectAt(*this, &object(), {i})) part->setActive(on);
}

// The three parts are independent: one that is missing is logged and the others are still updated.
void MinigameTotalMoneyController::UpdateSlider() {
    if (auto* money = MiniGameParts::componentAt<engine::TextLabel>(*this, &object(), {1}))
        money->text = MoneyText(currentMoney);
    // A goal of 0 or less counts as an empty bar, which avoids the division. PercentText repeats
    // this guard because it is static and gets its values as arguments.
    float share = maxMoney > 0 ? currentMoney / maxMoney : 0;
    if (auto* fill = MiniGameParts::componentAt<engine::Image>(*this, &object(), {0, 0}))
        MiniGameParts::tweenFill(*fill, share, 0.1f).setEase(engine::Ease::Linear);
    if (auto* percent = MiniGameParts::componentAt<engine::TextLabel>(*this, &object(), {0, 1}))
        percent->text = PercentText(currentMoney, maxMoney);
}

std::string MinigameTotalMoneyController::MoneyText(float currentMoney) {
    return "$" + NumberFormat::plain(currentMoney);
}

// Hundredths of a percent rounded half to even (the default rounding mode), then back to percent.
std::string MinigameTotalMoneyController::PercentText(float currentMoney, float maxMoney) {
    float share = maxMoney > 0 ? currentMoney / maxMoney : 0;
    // For 125 of 400 the share is 0.3125, which becomes 3125 hundredths and then 31.25; for 100 of
    // 300 the 3333.33 hundredths round to 3333, giving 33.33.
    return "%" + NumberFormat::plain(std::nearbyint(share * 100 * 100) / 100);
}

void MinigameTotalMoneyController::reflect(engine::TypeBuilder<MinigameTotalMoneyController>& t) {
    t.field("maxMoney", &MinigameTotalMoneyController::maxMoney)
        .field("currentMoney", &MinigameTotalMoneyController::currentMoney);
}

}  // namespace game
