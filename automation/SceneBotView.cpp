#include "automation/SceneBotView.h"

#include <cmath>

#include "automation/Probes.h"
#include "automation/TextReader.h"
#include "engine/core/Runtime.h"
#include "engine/presentation/Screen.h"

namespace automation {

engine::Vec2 SceneBotView::screenSize() const {
    if (auto* s = runtime_.service<engine::Screen>())
        return {static_cast<float>(s->width()), static_cast<float>(s->height())};
    return {};
}

std::optional<std::string> SceneBotView::panel() const {
    return panels_ ? panels_->currentPanelType() : std::nullopt;
}

bool SceneBotView::panelIsA(const std::string& typeName) const { return panels_ && panels_->isA(typeName); }

std::vector<VisibleButton> SceneBotView::buttons() const { return {}; }

std::vector<std::string> SceneBotView::texts() const {
    std::vector<std::string> out;
    for (engine::Scene* scene : {&runtime_.activeScene(), &runtime_.persistentScene()})
        scene->forEachObject([&](engine::SceneObject& o) {
            if (!o.activeInHierarchy()) return;
            if (auto text = readShownText(o)) out.push_back(*text);
        });
    return out;
}

std::optional<engine::Vec2> SceneBotView::screenPoint(const engine::SceneObject&) const { return std::nullopt; }

double SceneBotView::gameSeconds() const { return runtime_.time().time(); }

void QueueBotInput::down(engine::Vec2 p) { runtime_.input().queuePointerDown(p); }
void QueueBotInput::move(engine::Vec2 p) { runtime_.input().queuePointerMove(p); }
void QueueBotInput::up() { runtime_.input().queuePointerUp(); }

}  // namespace automation
