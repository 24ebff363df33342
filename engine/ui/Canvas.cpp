#include "engine/ui/Canvas.h"

#include "engine/core/Runtime.h"
#include "engine/ui/UiSystem.h"

namespace engine {

Screen& Canvas::screen() const {
    return UiSystem::screenOf(runtime());
}

bool Canvas::isRootCanvas() const {
    for (SceneObject* p = object().parent(); p; p = p->parent())
        if (p->getComponent<Canvas>()) return false;
    return true;
}

ScreenRect Canvas::placeOnScreen() const {
    Screen& s = screen();
    object().setPosition(Vec3::zero());
    object().setRotation(Quat());
    return {0, 0, static_cast<float>(s.width()), static_cast<float>(s.height())};
}

void Canvas::onCreate() {
    UiSystem::of(runtime());
}

}  // namespace engine
