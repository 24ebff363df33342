#pragma once
// The auxiliary panel of upgrade buttons. It follows the main panels its flags name, and of its
// buttons (the children of its child 0) shows those whose flags name a main panel now active.
#include <vector>

#include "engine/core/Reflection.h"
#include "game/ui/Panel.h"

namespace game {

class UpgradePanel : public Panel {
  public:
    engine::Color disabledColor{0.5f, 0.5f, 0.5f, 1};
    engine::Color enabledColor;
    SidePanels upgradePanelShownPanels = SidePanels::startPanel;
    std::vector<engine::Handle<engine::SceneObject>> upgradeButtons;

    void Initialize() override;
    void Show() override;
    void Hide() override;
    void onDestroy() override;

    void GetUpgradeButtons();
    void HideUpgradeButtons();
    void ShowUpgradeButtons();
    void SetButtons();
    bool isSelected(SidePanels panelSelection) const {
        return shares(panelSelection, upgradePanelShownPanels);
    }

    static void reflect(engine::TypeBuilder<UpgradePanel>& t);
};

}  // namespace game
