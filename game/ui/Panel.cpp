/*
 * Implements a panel's default visibility by switching its scene object's active flag.
 */
#include "game/ui/Panel.h"

#include "engine/core/SceneObject.h"

namespace game {

void Panel::Hide() {
    object().setActive(false);
}
void Panel::Show() {
    object().setActive(true);
}

}  // namespace game
