#pragma once
// The merge clicker's gameplay panel: the shared gameplay panel plus a button over the whole play
// area, whose every click is a tap on the balls.
#include "game/ui/GamePlayPanel.h"

namespace game {

class ClickerGamePlayPanel : public GamePlayPanel {
  public:
    engine::Handle<engine::Button> screenPressButton;

    void Initialize() override;
    void OnScreenPressed();

    static void reflect(engine::TypeBuilder<ClickerGamePlayPanel>& t);
};

}  // namespace game
