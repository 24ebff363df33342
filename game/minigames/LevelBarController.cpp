/*
 * Adds up press percentages in rate and turns each whole number reached into a level. Because
 * level starts at 1 and rate at 0, level is also the next threshold for rate. Below it FillBar
 * tweens to the fractional part; at or above it a routine fills and empties the bar, raises the
 * level and calls FillBar again for the remainder.
 */
#include "game/minigames/LevelBarController.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/minigames/CookieLevelController.h"
#include "game/minigames/MiniGameParts.h"

namespace game {

using engine::Ease;

// With level 1, rate 0.8 and a weighted gain of 0.5, rate becomes 1.3 and the level-up routine
// starts; afterwards level is 2 and the bar settles at 0.3.
void LevelBarController::FillBar(float percentage) {
    rate += levelPercentagee * percentage;
    auto* fill = MiniGameParts::componentAt<engine::Image>(*this, &object(), {0, 0});
    if (!fill) return;
    if (rate >= static_cast<float>(level)) {
        startRoutine(fillAndLevelUp(fill));
        return;
    }
    engine::Handle<LevelBarController> self(this);
    MiniGameParts::tweenFill(*fill, std::fmod(rate, 1.0f), 0.25f).setEase(Ease::Linear).onComplete([self] {
        if (self) self->writeCaption();
    });
}

// The bar fills up, empties at once and moves on to the next level.
engine::Routine LevelBarController::fillAndLevelUp(engine::Handle<engine::Image> fill) {
    co_await MiniGameParts::tweenFill(*fill, 1, 0.15f).setEase(Ease::Linear);
    co_await MiniGameParts::tweenFill(*fill, 0, 0.01f);
    levelUp();
}

void LevelBarController::levelUp() {
    level += 1;
    writeCaption();
    // The display gets the level number less one, so reaching level 2 passes 1.
    if (auto* cookies = MiniGameParts::componentAt<CookieLevelController>(*this, object().parent(), {1}))
        cookies->UpgradeCookie(level - 1);
    // Adds nothing to rate but repeats the threshold test: a rate of 2.4 at the new level 2 runs
    // another round, otherwise the remainder is shown.
    FillBar(0);
}

void LevelBarController::writeCaption() {
    if (auto* caption = MiniGameParts::componentAt<engine::TextLabel>(*this, &object(), {1}))
        caption->text = "LEVEL " + std::to_string(level);
}

void LevelBarController::reflect(engine::TypeBuilder<LevelBarController>& t) {
    t.field("levelPercentagee", &LevelBarController::levelPercentagee)
        .field("rate", &LevelBarController::rate)
        .field("level", &LevelBarController::level);
}

}  // namespace game
