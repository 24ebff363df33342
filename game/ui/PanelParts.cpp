/*
 * Gives panels null-tolerant setters for labels and objects, plus the level caption and the
 * listener volume. A null target ends in missing(), which logs through the owner's object, so
 * callers can pass handle.get() unchecked and carry on.
 */
#include "game/ui/PanelParts.h"

#include "engine/core/SceneObject.h"
#include "game/core/Data.h"
#include "game/core/NumberFormat.h"

namespace game::ui {

void missing(const engine::Component& owner, std::string_view field) {
    // An owner without an object has nowhere to log, so the message is dropped.
    if (owner.hasObject()) owner.object().logError(owner.typeName() + " has no " + std::string(field));
}

void setText(const engine::Component& owner, engine::TextLabel* label, std::string_view field,
             std::string text) {
    if (label)
        label->text = std::move(text);
    else
        missing(owner, field);
}

void setActive(const engine::Component& owner, engine::SceneObject* object, std::string_view field, bool on) {
    if (object)
        object->setActive(on);
    else
        missing(owner, field);
}

void setActive(const engine::Component& owner, engine::Component* part, std::string_view field, bool on) {
    // A null part becomes a null object, so the other overload reports it under the same field
    // name.
    setActive(owner, part ? &part->object() : nullptr, field, on);
}

std::string levelLabel() {
    return "Level " + NumberFormat::plain(Data::GetInt(Data::Level, 1));
}

}  // namespace game::ui

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace game::ui {
void setListenerVolume(float volume) {
    if (auto* audio = engine::Runtime::current().service<engine::AudioSystem>())
        audio->setListenerVolume(volume);
}
}  // namespace game::ui
