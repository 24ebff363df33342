/*
 * Subscribes or unsubscribes a panel's Show and Hide to the static shown and hide events of
 * whichever main panels its flags name. Call it again with the same flags to undo it before the
 * panel goes away, since the static events outlive any one panel.
 */
#pragma once
// Lets an auxiliary panel (upgrades, recording) show and hide together with the main panels its
// SidePanels flags name.
#include "game/ui/GameOverPanel.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/LevelCompletedPanel.h"
#include "game/ui/Panel.h"
#include "game/ui/StartPanel.h"

namespace game {

template <class P>
void followMainPanels(P* panel, Panel::SidePanels flags, bool subscribe) {
    using S = Panel::SidePanels;
    auto link = [&](S flag, engine::Event<>& shown, engine::Event<>& hide) {
        // Flags naming the start and gameplay panels, for example, let two links past this test
        // and so make four subscriptions.
        if (!Panel::shares(flags, flag)) return;
        if (subscribe) {
            shown.subscribe(panel, &P::Show);
            hide.subscribe(panel, &P::Hide);
        } else {
            shown.unsubscribe(panel, &P::Show);
            hide.unsubscribe(panel, &P::Hide);
        }
    };
    link(S::startPanel, StartPanel::OnStartPanelShown, StartPanel::OnStartPanelHide);
    link(S::gamePlayPanel, GamePlayPanel::OnGamePlayPanelShown, GamePlayPanel::OnGamePlayPanelHide);
    link(S::gameOverPanel, GameOverPanel::onGameOverPanelShown, GameOverPanel::onGameOverPanelHide);
    link(S::levelCompletedPanel, LevelCompletedPanel::OnLevelCompletedPanelShown,
         LevelCompletedPanel::OnLevelCompletedPanelHide);
}

}  // namespace game
