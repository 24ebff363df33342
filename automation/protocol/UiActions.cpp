/*
 * Performs UI actions on scene objects and reports whether they took effect, with an empty string
 * for success. clickButton and pressTrigger share one path: check the component, find an uncovered
 * point with touchPoint, subscribe a temporary listener, send the tap through tapAt, then see
 * whether the listener fired. typeInto takes a shorter way and drives the input field directly,
 * without the pointer.
 */
#include "automation/protocol/UiActions.h"

#include <fmt/format.h>

#include <memory>

#include "automation/protocol/ScriptContext.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/PointerDownTrigger.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace automation {

namespace {

// Where a finger touches the object: the centre of its rectangle, if nothing covers it there.
std::string touchPoint(ScriptContext& c, engine::SceneObject& o, engine::Vec2& out) {
    if (!o.activeInHierarchy()) return "'" + o.path() + "' is inactive";
    auto* rect = o.getComponent<engine::RectTransform>();
    if (!rect) return "'" + o.path() + "' has no RectTransform, so it is not on the screen";
    out = rect->screenRect().center();
    engine::SceneObject* hit = pressTargetAt(c.runtime(), out);
    // The hit has to be this very object. A label on top of a button does no harm as long as it
    // takes no presses itself, since pressTargetAt climbs from it to the button.
    if (hit == &o) return {};
    return fmt::format("a tap at ({}, {}) reaches {} instead of '{}' (something is on top)", out.x, out.y,
                       hit ? "'" + hit->path() + "'" : std::string("nothing"), o.path());
}

}  // namespace

engine::SceneObject* pressTargetAt(engine::Runtime& rt, engine::Vec2 p) {
    // Starts at the element under the point and climbs through the parents; with no element there
    // the loop ends at once and the result is null.
    for (engine::SceneObject* o = engine::UiSystem::of(rt).elementAt(p); o; o = o->parent())
        for (auto& c : o->components())
            if (auto* h = dynamic_cast<engine::PointerHandler*>(c.get());
                h && !c->destroyed() && h->takesPress())
                return o;
    return nullptr;
}

void tapAt(ScriptContext& c, engine::Vec2 p) {
    auto& input = c.runtime().input();
    input.queuePointerDown(p);
    // The frame between the two calls keeps the press and the release from being queued for the
    // same frame.
    c.frame();
    input.queuePointerUp();
    c.frame();
}

std::string clickButton(ScriptContext& c, engine::SceneObject& object) {
    auto* button = object.getComponent<engine::Button>();
    if (!button) return "'" + object.path() + "' has no Button";
    if (!button->interactable) return "'" + object.path() + "' is not interactable";
    engine::Vec2 p;
    if (std::string e = touchPoint(c, object, p); !e.empty()) return e;
    // The listener holds its own share of the flag, so the flag stays valid even if the listener
    // outlives this function.
    auto fired = std::make_shared<bool>(false);
    engine::Handle<engine::Button> handle(button);
    // The subscription has to be in place before the tap, or the click it causes would go
    // unnoticed.
    auto id = button->onClick.subscribe([fired] { *fired = true; });
    tapAt(c, p);
    // A click may destroy its own button, for example by closing a dialog, so the handle is tested
    // before the button is touched again.
    if (handle) handle->onClick.unsubscribe(id);
    if (!*fired) return "the tap on '" + object.path() + "' did not click it";
    return {};
}

std::string pressTrigger(ScriptContext& c, engine::SceneObject& object) {
    auto* trigger = object.getComponent<engine::PointerDownTrigger>();
    if (!trigger) return "'" + object.path() + "' has no PointerDownTrigger";
    engine::Vec2 p;
    if (std::string e = touchPoint(c, object, p); !e.empty()) return e;
    auto fired = std::make_shared<bool>(false);
    engine::Handle<engine::PointerDownTrigger> handle(trigger);
    auto id = trigger->onPointerDown.subscribe([fired] { *fired = true; });
    // This sends the release as well, so the pointer is not left down after a press.
    tapAt(c, p);
    // As in clickButton, the press may have destroyed the trigger, and then there is nothing to
    // unsubscribe from.
    if (handle) handle->onPointerDown.unsubscribe(id);
    if (!*fired) return "the press on '" + object.path() + "' did not reach it";
    return {};
}

std::string typeInto(ScriptContext&, engine::SceneObject& object, const std::string& text) {
    auto* field = object.getComponent<engine::InputField>();
    if (!field) return "'" + object.path() + "' has no InputField";
    if (!object.activeInHierarchy()) return "'" + object.path() + "' is inactive";
    if (!field->interactable) return "'" + object.path() + "' is not interactable";
    // No hit test is made here, so a field covered by another element still accepts the text.
    field->focus();
    field->submit(text);
    return {};
}

}  // namespace automation
