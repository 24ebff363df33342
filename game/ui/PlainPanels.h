#pragma once
// Panels with nothing of their own: the base show and hide, no wiring.
#include "game/ui/Panel.h"

namespace game {

class SettingsMenuPanel : public Panel {
  public:
    void Initialize() override {}
};

class MainMenuPanel : public Panel {
  public:
    void Initialize() override {}
};

class PopUpPanel : public Panel {
  public:
    void Initialize() override {}
};

}  // namespace game
