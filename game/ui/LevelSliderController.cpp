/*
 * Writes the level numbers when enabled and copies the shared progress to the fill image on each
 * update. As value and maxValue are static, whoever drives the bar needs no reference to the
 * component.
 */
#include "game/ui/LevelSliderController.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Data.h"
#include "game/core/NumberFormat.h"
#include "game/ui/PanelParts.h"

namespace game {

void LevelSliderController::onCreate() {
    auto* fill = object().child(0);
    // Replaces whatever slideFiller held before with the image on child 0.
    slideFiller = fill ? fill->getComponent<engine::Image>() : nullptr;
    if (!slideFiller) ui::missing(*this, "fill Image on child 0");
}

void LevelSliderController::onEnable() {
    int level = Data::GetInt(Data::Level, 1);
    auto* current = currentLevelText ? currentLevelText->getComponent<engine::TextLabel>() : nullptr;
    auto* next = nextLevelText ? nextLevelText->getComponent<engine::TextLabel>() : nullptr;
    ui::setText(*this, current, "currentLevelText label", NumberFormat::plain(level));
    ui::setText(*this, next, "nextLevelText label", NumberFormat::plain(level + 1));
}

float LevelSliderController::fillFor(float v, float max) {
    // Tested before dividing, because 0 / 0 is not a number and would come out as a full bar.
    // Otherwise 3 of 12 gives 0.25.
    if (v == 0) return 0;
    float f = v / max;
    if (!(f <= 1)) return 1;  // above the bar, or no number at all
    return f < 0 ? 0 : f;     // a fill amount never goes below empty
}

void LevelSliderController::onUpdate() {
    if (auto* f = slideFiller.get()) f->setFillAmount(fillFor(value, maxValue));
}

void LevelSliderController::onDisable() {
    // A bar with progress keeps its fill while disabled; only a value of 0 empties it.
    if (value != 0) return;
    if (auto* f = slideFiller.get()) f->setFillAmount(0);
}

void LevelSliderController::reflect(engine::TypeBuilder<LevelSliderController>& t) {
    // maxValue and value are static, so they are registered as properties through accessors
    // instead of as member fields.
    t.field("currentLevelText", &LevelSliderController::currentLevelText)
        .field("nextLevelText", &LevelSliderController::nextLevelText)
        .field("slideFiller", &LevelSliderController::slideFiller)
        .property("maxValue", &LevelSliderController::getMax, &LevelSliderController::setMax)
        .property("value", &LevelSliderController::getValue, &LevelSliderController::setValue);
}

}  // namespace game
