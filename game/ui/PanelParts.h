#pragma once
// Checked helpers the panels share: content pieces that are missing log an error naming the
// panel and the field, and the operation goes on without them.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"

namespace game::ui {

void missing(const engine::Component& owner, std::string_view field);
void setText(const engine::Component& owner, engine::TextLabel* label, std::string_view field,
             std::string text);
void setActive(const engine::Component& owner, engine::SceneObject* object, std::string_view field, bool on);
// Activates or deactivates the object a component sits on.
void setActive(const engine::Component& owner, engine::Component* part, std::string_view field, bool on);

// "Level " followed by the saved level (default 1).
std::string levelLabel();

template <class C>
void onClick(C* owner, const engine::Handle<engine::Button>& button, std::string_view field,
             void (C::*method)()) {
    if (auto* b = button.get())
        b->onClick.subscribe(owner, method);
    else
        missing(*owner, field);
}

}  // namespace game::ui

namespace game::ui {
// The global listener volume (a run without sound ignores it).
void setListenerVolume(float volume);
}  // namespace game::ui
