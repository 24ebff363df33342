#pragma once
// Draws a hand cursor that follows the finger, for screen recordings of play. It shows itself
// beside the main panels its flags name.
#include <string>

#include "engine/core/Reflection.h"
#include "game/ui/Panel.h"

namespace game {

class RecordingPanel : public Panel {
  public:
    static constexpr float kHandOffsetX = 40, kHandOffsetY = -60;

    std::string handImage;
    std::string tapHandImage;
    engine::Handle<engine::SceneObject> imageObject;  // carries the hand's Image
    bool showHandAlways = false;
    SidePanels recordingPanelShownPanels = SidePanels::gamePlayPanel;

    void Initialize() override;
    void Show() override { Panel::Show(); }
    void Hide() override { Panel::Hide(); }
    void onUpdate() override;
    void onDestroy() override;
    bool isSelected(SidePanels panelSelection) const {
        return shares(panelSelection, recordingPanelShownPanels);
    }

    static void reflect(engine::TypeBuilder<RecordingPanel>& t);

  private:
    void placeHand(engine::SceneObject& hand) const;
    void setPicture(engine::SceneObject& hand, const std::string& picture);
};

}  // namespace game
