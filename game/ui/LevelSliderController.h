#pragma once
// The gameplay panel's level slider: the current and next level around a fill bar whose value
// is shared (static) and reset to 0 at completion and game over.
#include "engine/core/Reflection.h"
#include "engine/ui/Image.h"

namespace game {

class LevelSliderController : public engine::Component {
  public:
    static inline float maxValue = 0;
    static inline float value = 0;

    engine::Handle<engine::SceneObject> currentLevelText;  // carries a TextLabel
    engine::Handle<engine::SceneObject> nextLevelText;     // carries a TextLabel
    engine::Handle<engine::Image> slideFiller;             // the image of child 0

    void onCreate() override;
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
    // value / maxValue, 0 for a value of 0, 1 for anything not at most 1 (also no number), and
    // 0 for a negative ratio.
    static float fillFor(float value, float maxValue);

    static void reflect(engine::TypeBuilder<LevelSliderController>& t);

  private:
    float getMax() const { return maxValue; }
    void setMax(float v) { maxValue = v; }
    float getValue() const { return value; }
    void setValue(float v) { value = v; }
};

}  // namespace game
