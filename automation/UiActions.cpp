/*
 * Taps a screen point through the runtime's input queue, while the three object actions only
 * return a message naming the object's path.
 */
#include "automation/UiActions.h"

#include "automation/ScriptContext.h"

namespace automation {

void tapAt(ScriptContext& c, engine::Vec2 p) {
    auto& input = c.runtime().input();
    // Down and up each get a frame; `frame` also steps a running bot.
    input.queuePointerDown(p);
    c.frame();
    input.queuePointerUp();
    c.frame();
}

std::string clickButton(ScriptContext&, engine::SceneObject& object) {
    return "'" + object.path() + "': this build has no UI layer";
}

std::string pressTrigger(ScriptContext&, engine::SceneObject& object) {
    return "'" + object.path() + "': this build has no UI layer";
}

std::string typeInto(ScriptContext&, engine::SceneObject& object, const std::string&) {
    return "'" + object.path() + "': this build has no UI layer";
}

}  // namespace automation
