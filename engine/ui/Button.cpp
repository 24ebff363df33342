/*
 * Turns one accepted click into the code event followed by the scene's bindings, whose results are
 * ignored.
 */
#include "engine/ui/Button.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/ClickBinding.h"

namespace engine {

bool Button::click() {
    if (!interactable || !isActiveAndEnabled()) return false;
    runtime().guarded(*this, "onClick", [this] { onClick.raise(); });
    // Active bindings still run when an onClick handler has just cleared interactable.
    for (ClickBinding* b : object().getComponents<ClickBinding>())
        if (b->isActiveAndEnabled()) b->run();
    return true;
}

void Button::reflect(TypeBuilder<Button>& t) {
    t.field("interactable", &Button::interactable).field("pressed", &Button::pressed_);
}

}  // namespace engine
