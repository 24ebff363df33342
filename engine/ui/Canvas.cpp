/*
 * Derives the canvas scale from the current screen size and applies it to the object's transform.
 * Nothing is cached, so each call works from the latest size. onEnable and onDisable register the
 * canvas with the run's UiSystem and withdraw it.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Screen& Canvas::screen() const {
    return UiSystem::screenOf(runtime());
}

bool Canvas::isRootCanvas() const {
    for (SceneObject* p = object().parent(); p; p = p->parent())
        if (exactComponent<Canvas>(*p)) return false;
    return true;
}

float Canvas::scaleFactor() const {
    // Guards the division and the logarithms below against zero or negative sizes.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    Screen& s = screen();
    if (s.width() <= 0 || s.height() <= 0) return 1.0f;
    // A reference of 800x600 on a 1600x600 screen gives ratios 2 and 1; at a match of 0.5 their
    // logarithms average to a scale of about 1.41.
    float lw = std::log(static_cast<float>(s.width()) / referenceResolution.x);
    float lh = std::log(static_cast<float>(s.height()) / referenceResolution.y);
    float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
    return std::exp(lw + (lh - lw) * m);
}

ScreenRect Canvas::placeOnScreen() const {
    Screen& s = screen();
    float k = scaleFactor();
    object().setPosition(Vec3::zero());
    object().setRotation(Quat());
    object().setLocalScale({k, k, 1});
    // With k = 2, a screen 1600 pixels wide is 800 canvas units.
    return {0, 0, static_cast<float>(s.width()) / k, static_cast<float>(s.height()) / k};
}

void Canvas::onEnable() {
    UiSystem::of(runtime()).addCanvas(*this);
}

void Canvas::onDisable() {
    UiSystem::of(runtime()).removeCanvas(*this);
}

void Canvas::reflect(TypeBuilder<Canvas>& t) {
    t.field("sortOrder", &Canvas::sortOrder)
        .field("referenceResolution", &Canvas::referenceResolution)
        .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
}

}  // namespace engine
