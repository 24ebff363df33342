/*
 * Runs panel switching around one current panel and a history stack. Startup initializes and hides
 * the listed panels before showing the first one. Later switches go through the static ShowPanel,
 * which acts on the singleton instance, and going back pops the stack into that same method.
 */
#include "game/ui/PanelManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/Data.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/PausePanel.h"

namespace game {

void PanelManager::onFirstFrame() {
    if (!isInstance()) return;
    // The loop finishes before anything is shown, since its Hide would otherwise close the
    // starting panel again.
    for (auto& p : _panels) {
        if (!p) {
            object().logError("PanelManager: an entry of _panels is empty");
            continue;
        }
        p->Initialize();
        p->Hide();
    }
    if (auto* start = _startingPanel.get()) ShowPanel(*start, false, false);
    OnPanelsInitialized.raise();
}

// Hide runs before Show because panels set the time scale as they switch: going from PausePanel to
// SettingsPanel sets 1, then 0. The other order would leave play running behind the new panel.
void PanelManager::ShowPanel(Panel& panel, bool pushToStack, bool closeCurrentPanel) {
    auto* m = Instance();
    if (!m) return logNoManager();
    if (Panel* current = m->_currentPanel.get()) {
        if (pushToStack) m->_history.emplace_back(current);
        if (closeCurrentPanel) current->Hide();
    }
    panel.Show();
    m->_currentPanel = &panel;
}

// Pops before showing and passes false for pushToStack, so going back never stacks the panel being
// closed. Handles that yield null are skipped, and an empty history leaves the current panel up.
void PanelManager::ShowLastPanelOnHistory() {
    auto* m = Instance();
    if (!m) return logNoManager();
    while (!m->_history.empty()) {
        Panel* top = m->_history.back().get();
        m->_history.pop_back();
        if (top) return ShowPanel(*top, false, true);
    }
}

void PanelManager::onAppPause(bool paused) {
    if (!paused || !isInstance()) return;
    if (!IsPanelActive<GamePlayPanel>()) return;
    // When play is itself the starting panel, the first such pause only records the flag; later
    // ones can open PausePanel.
    if (!Data::GetBool(Data::AppTrackingTransparencyShown, false) && _startingPanel.get() &&
        _startingPanel.get() == GetPanel<GamePlayPanel>()) {
        Data::SetBool(Data::AppTrackingTransparencyShown, true);
        return;
    }
    if (time().timeScale() != 0) ShowPanel<PausePanel>(true, true);
}

Panel* PanelManager::currentPanel() {
    auto* m = Instance();
    return m ? m->_currentPanel.get() : nullptr;
}

std::string PanelManager::currentPanelTypeName() {
    Panel* p = currentPanel();
    return p ? p->typeName() : std::string();
}

bool PanelManager::currentPanelIsA(std::string_view typeName) {
    Panel* p = currentPanel();
    const engine::TypeInfo* want = engine::TypeRegistry::instance().find(typeName);
    return p && want && p->type() && p->type()->isA(*want);
}

void PanelManager::logNoManager() {
    if (auto* rt = engine::Runtime::currentOrNull())
        rt->log().error("PanelManager: the scene has no panel manager");
}

void PanelManager::reflect(engine::TypeBuilder<PanelManager>& t) {
    t.field("_startingPanel", &PanelManager::_startingPanel)
        .field("_panels", &PanelManager::_panels)
        .field("_currentPanel", &PanelManager::_currentPanel)
        .field("_history", &PanelManager::_history);
}

}  // namespace game
