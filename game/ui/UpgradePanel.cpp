/*
 * Keeps the auxiliary panel's upgrade buttons in step with the main panels. Initialize collects
 * handles to the buttons, and from then on SetButtons rebuilds what is visible from the active
 * flags of four main panels. Nothing remembers which buttons were shown before, so SetButtons can
 * be called again at no risk of stale ones.
 */
#include "game/ui/UpgradePanel.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/ui/FollowMainPanels.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PanelParts.h"
#include "game/ui/UpgradeButtonController.h"

namespace game {

void UpgradePanel::Initialize() {
    followMainPanels(this, upgradePanelShownPanels, true);
    // Must come before SetButtons, which works only on the collected handles.
    GetUpgradeButtons();
    SetButtons();
}

void UpgradePanel::onDestroy() {
    followMainPanels(this, upgradePanelShownPanels, false);
}

void UpgradePanel::Show() {
    Panel::Show();
    SetButtons();
}

void UpgradePanel::Hide() {
    Panel::Hide();
}

// Hiding comes first because ShowUpgradeButtons only activates; without it a button from the
// previous main panel would stay up.
void UpgradePanel::SetButtons() {
    HideUpgradeButtons();
    ShowUpgradeButtons();
}

void UpgradePanel::GetUpgradeButtons() {
    // Clearing first keeps a second call from listing a button twice, and a missing holder then
    // leaves an empty list.
    upgradeButtons.clear();
    auto* holder = object().childOrNull(0);
    if (!holder) return ui::missing(*this, "child 0 holding the buttons");
    for (auto& child : holder->children())
        if (child->getComponent<UpgradeButtonController>()) upgradeButtons.emplace_back(child.get());
}

void UpgradePanel::HideUpgradeButtons() {
    for (auto& b : upgradeButtons)
        if (auto* o = b.get()) o->setActive(false);
}

namespace {
template <class P>
bool panelShown() {
    auto* p = PanelManager::GetPanel<P>();
    // A panel that is not found counts as not shown.
    return p && p->object().activeSelf();
}
}  // namespace

void UpgradePanel::ShowUpgradeButtons() {
    using S = SidePanels;
    bool start = panelShown<StartPanel>(), play = panelShown<GamePlayPanel>();
    bool over = panelShown<GameOverPanel>(), won = panelShown<LevelCompletedPanel>();
    for (auto& b : upgradeButtons) {
        auto* o = b.get();
        auto* c = o ? o->getComponent<UpgradeButtonController>() : nullptr;
        if (!c) continue;
        if ((start && c->isSelected(S::startPanel)) || (play && c->isSelected(S::gamePlayPanel)) ||
            (over && c->isSelected(S::gameOverPanel)) || (won && c->isSelected(S::levelCompletedPanel)))
            o->setActive(true);
    }
}

void UpgradePanel::reflect(engine::TypeBuilder<UpgradePanel>& t) {
    t.field("disabledColor", &UpgradePanel::disabledColor)
        .field("enabledColor", &UpgradePanel::enabledColor)
        .field("upgradePanelShownPanels", &UpgradePanel::upgradePanelShownPanels)
        .field("upgradeButtons", &UpgradePanel::upgradeButtons);
}

}  // namespace game
