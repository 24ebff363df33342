/*
 * Connects one list button to the shared editor. The first frame finds the engine button and hooks
 * its click; a click then reads the editor handle and passes on currentObject.
 */
#include "game/devtools/ButtonData.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/ui/PanelParts.h"

namespace game {

void ButtonData::onFirstFrame() {
    button = object().requireComponent<engine::Button>();
    ui::onClick(this, button, "button", &ButtonData::DataSender);
}

void ButtonData::DataSender() {
    game::SetVariables* editor = SetVariables.get();
    if (!editor) return ui::missing(*this, "SetVariables");
    // Rows are filled before the editor is switched on.
    editor->Set(currentObject);
    editor->object().setActive(true);
}

void ButtonData::reflect(engine::TypeBuilder<ButtonData>& t) {
    t.field("SetVariables", &ButtonData::SetVariables)
        .field("currentObject", &ButtonData::currentObject)
        .field("button", &ButtonData::button);
}

}  // namespace game
