/*
 * Looks the action up on the target at the first frame and again at each click, since either may
 * have changed in between.
 */
#include "engine/ui/ClickBinding.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiActions.h"

namespace engine {

bool ClickBinding::valid() const {
    return target && UiActions::instance().find(*target, action);
}

void ClickBinding::reportMissing() const {
    // The target is tested first because the other message needs its type name.
    if (!target)
        object().logError("click binding '" + action + "' has no target component");
    else
        object().logError("click binding: " + target->typeName() + " has no operation '" + action + "'");
}

void ClickBinding::onFirstFrame() {
    if (!valid()) reportMissing();
}

bool ClickBinding::run() {
    const UiActions::Action* a = target ? UiActions::instance().find(*target, action) : nullptr;
    if (!a) {
        reportMissing();
        return false;
    }
    Component& t = *target;
    runtime().guarded(t, action.c_str(), [&] { (*a)(t); });
    // True means the operation was found and handed to guarded(), whose outcome is not looked at.
    return true;
}

void ClickBinding::reflect(TypeBuilder<ClickBinding>& t) {
    t.field("target", &ClickBinding::target).field("action", &ClickBinding::action);
}

}  // namespace engine
