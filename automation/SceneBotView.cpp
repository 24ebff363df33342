/*
 * Gives a bot its view of the running game and a way to touch it. SceneBotView reads the runtime
 * afresh on each call: screen size, panel, reachable buttons, visible texts and object positions.
 * QueueBotInput passes presses to the runtime's input queue. Button centres and screenPoint both
 * give screen positions, the kind of point a press takes.
 */
#include "automation/SceneBotView.h"

#include <algorithm>
#include <cctype>

#include "automation/Probes.h"
#include "automation/TextReader.h"
#include "automation/UiActions.h"
#include "engine/core/Runtime.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/UiSystem.h"

namespace automation {

engine::Vec2 SceneBotView::screenSize() const {
    if (auto* s = runtime_.service<engine::Screen>())
        return {static_cast<float>(s->width()), static_cast<float>(s->height())};
    // Without a Screen service the size is a default Vec2.
    return {};
}

std::optional<std::string> SceneBotView::panel() const {
    return panels_ ? panels_->currentPanelType() : std::nullopt;
}

bool SceneBotView::panelIsA(const std::string& typeName) const { return panels_ && panels_->isA(typeName); }

namespace {

// Joins the object's own text and its child labels with spaces, in lower case: "Play" over "Level
// 3" gives "play level 3". The search can return the object itself, so it is skipped there to
// avoid repeating its text.
std::string lowerLabel(const engine::SceneObject& o) {
    std::string label;
    auto add = [&](const engine::SceneObject& x) {
        if (auto t = readShownText(x)) label += (label.empty() ? "" : " ") + *t;
    };
    add(o);
    for (auto* l : o.getComponentsInChildren<engine::TextLabel>())
        if (&l->object() != &o) add(l->object());
    for (char& ch : label) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return label;
}

}  // namespace

// Buttons a finger can reach now: active, on the screen and not covered at their centre.
std::vector<VisibleButton> SceneBotView::buttons() const {
    std::vector<VisibleButton> out;
    for (engine::Canvas* canvas : engine::UiSystem::of(runtime_).canvases())
        for (engine::Button* b : canvas->object().getComponentsInChildren<engine::Button>()) {
            engine::SceneObject& o = b->object();
            auto* rect = o.getComponent<engine::RectTransform>();
            if (!rect) continue;
            engine::Vec2 centre = rect->screenRect().center();
            // The centre must lead back to this very object, so a button under a popup is left
            // out. One that isn't interactable is not filtered by that flag, which is passed on
            // for the bot to judge.
            if (pressTargetAt(runtime_, centre) != &o) continue;
            out.push_back({o.path(), centre, b->interactable, lowerLabel(o)});
        }
    std::reverse(out.begin(), out.end());  // later canvases and siblings are drawn on top
    return out;
}

std::vector<std::string> SceneBotView::texts() const {
    std::vector<std::string> out;
    for (engine::Scene* scene : {&runtime_.activeScene(), &runtime_.persistentScene()})
        scene->forEachObject([&](engine::SceneObject& o) {
            // Checks the whole parent chain, because forEachObject is not a walk that stops at
            // inactive parents here.
            if (!o.activeInHierarchy()) return;
            if (auto text = readShownText(o)) out.push_back(*text);
        });
    return out;
}

std::optional<engine::Vec2> SceneBotView::screenPoint(const engine::SceneObject& object) const {
    engine::Camera* camera = engine::Camera::main(runtime_);
    if (!camera) return std::nullopt;
    engine::Vec3 p = camera->worldToScreenPoint(object.position());
    // Points at or behind the camera's plane have no usable screen position.
    if (p.z <= 0) return std::nullopt;
    return engine::Vec2{p.x, p.y};
}

double SceneBotView::gameSeconds() const { return runtime_.time().time(); }

// Events are queued on the runtime's input instead of acting on a button directly. The release
// carries no position, so move the pointer first if it should end elsewhere.
void QueueBotInput::down(engine::Vec2 p) { runtime_.input().queuePointerDown(p); }
void QueueBotInput::move(engine::Vec2 p) { runtime_.input().queuePointerMove(p); }
void QueueBotInput::up() { runtime_.input().queuePointerUp(); }

}  // namespace automation
