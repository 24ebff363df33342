/*
 * Builds tweens for common UI values by giving the target's TweenSystem a getter, a setter, an end
 * value and a duration. Each tween is registered with its component as the target, which ties its
 * lifetime to that component.
 */
#include "engine/ui/UiTweens.h"

#include "engine/tween/TweenSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace engine {

namespace {
// The setters' raw pointers are safe: a destroyed target stops its tweens before the next step.
Tween colorOf(Graphic& g, Color to, float duration) {
    // Image and TextLabel share this helper, since both take their color from Graphic.
    return TweenSystem::of(g.runtime())
        .to<Color>(
            g, [p = &g] { return p->color; }, [p = &g](Color c) { p->color = c; }, to, duration);
}
}  // namespace

Tween UiTweens::color(Image& image, Color to, float duration) {
    return colorOf(image, to, duration);
}

Tween UiTweens::color(TextLabel& label, Color to, float duration) {
    return colorOf(label, to, duration);
}

Tween UiTweens::fill(Image& image, float to, float duration) {
    return TweenSystem::of(image.runtime())
        .to<float>(
            image, [p = &image] { return p->fillAmount(); }, [p = &image](float f) { p->setFillAmount(f); },
            to, duration);
}

Tween UiTweens::anchoredPosition(RectTransform& rect, Vec2 to, float duration) {
    // The getter lays out first, so it includes moves made on the transform. The setter lays out a
    // live rectangle at once, so its world position follows each tween step.
    return TweenSystem::of(rect.runtime())
        .to<Vec2>(
            rect, [p = &rect] { return p->anchoredPosition(); },
            [p = &rect](Vec2 v) { p->setAnchoredPosition(v); }, to, duration);
}

}  // namespace engine
