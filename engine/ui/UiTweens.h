#pragma once
// Tweens of UI values: an image's colour and fill amount, a label's colour and a rectangle's
// anchoredPosition. Each is bound to the component it changes, so it stops when that component
// is destroyed and TweenSystem::killTweensOf(component) stops it; the default ease applies.
//   UiTweens::fill(bar, 1.0f, 0.15f).setEase(Ease::Linear);
#include "engine/math/Vec.h"
#include "engine/tween/Tween.h"

namespace engine {

class Image;
class RectTransform;
class TextLabel;

class UiTweens {
  public:
    static Tween color(Image& image, Color to, float duration);
    static Tween fill(Image& image, float to, float duration);
    static Tween color(TextLabel& label, Color to, float duration);
    static Tween anchoredPosition(RectTransform& rect, Vec2 to, float duration);
};

}  // namespace engine
