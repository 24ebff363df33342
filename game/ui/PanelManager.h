#pragma once
// Owns the scene's panels: shows the starting panel before the first frame, switches panels
// (optionally remembering the previous one on a history stack so overlays can return to it),
// answers which panel is current, and pauses play when the app goes to the background.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/ui/PanelSource.h"
#include "game/core/Singleton.h"
#include "game/ui/Panel.h"

namespace game {

class PanelManager : public Singleton<PanelManager>, public engine::PanelSource {
  public:
    static inline engine::Event<> OnPanelsInitialized;

    engine::Handle<Panel> _startingPanel;
    std::vector<engine::Handle<Panel>> _panels;
    engine::Handle<Panel> _currentPanel;
    std::vector<engine::Handle<Panel>> _history;  // top at the back

    void onFirstFrame() override;
    void onAppPause(bool paused) override;
    const engine::Component* shownPanel() const override { return _currentPanel.get(); }

    template <class T>
    static T* GetPanel() {
        auto* m = Instance();
        if (!m) return nullptr;
        for (auto& p : m->_panels)
            if (auto* t = dynamic_cast<T*>(p.get())) return t;
        return nullptr;
    }
    template <class T>
    static bool IsPanelActive() {
        auto* m = Instance();
        return m && dynamic_cast<T*>(m->_currentPanel.get()) != nullptr;
    }
    template <class T>
    static void ShowPanel(bool pushToStack, bool closeCurrentPanel) {
        auto* m = Instance();
        if (!m) return logNoManager();
        // Collect first: showing may change nothing in the list, but keeps the walk simple.
        std::vector<Panel*> matches;
        for (auto& p : m->_panels)
            if (auto* t = dynamic_cast<T*>(p.get())) matches.push_back(t);
        for (Panel* p : matches) ShowPanel(*p, pushToStack, closeCurrentPanel);
    }
    static void ShowPanel(Panel& panel, bool pushToStack, bool closeCurrentPanel);
    static void ShowLastPanelOnHistory();

    // The current panel, its registered type name (empty when none), and whether it is of the
    // named type or one derived from it.
    static Panel* currentPanel();
    static std::string currentPanelTypeName();
    static bool currentPanelIsA(std::string_view typeName);

    static void reflect(engine::TypeBuilder<PanelManager>& t);

  private:
    static void logNoManager();
};

}  // namespace game
