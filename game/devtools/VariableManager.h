#pragma once
// The developer tuning page: a list of tunable value assets, one button each (the asset's name and
// an icon for its kind) that opens the editor on it, and three page buttons that start the level,
// restart the game from a first run, or close the page. Edits change the assets in memory only.
//
// The list button template carries a ButtonData, a text label among its descendants and an image
// on its child 1. Icons are picture names.
#include <memory>
#include <string>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/core/VariablesData.h"
#include "game/devtools/SetVariables.h"
#include "game/ui/UpgradePanel.h"

namespace game {

class VariableManager : public engine::Component {
  public:
    engine::Handle<VariablesData> variablesData;
    engine::Handle<UpgradePanel> upgradePanel;
    std::shared_ptr<engine::Template> buttonPrefab;
    engine::Handle<engine::SceneObject> content;
    engine::Handle<SetVariables> setVaraible;
    std::string intListIcon, floatListIcon, boolIcon, clampIcon, floatIcon, integerIcon, stringIcon,
        upgradeIcon;

    void onCreate() override;
    void onFirstFrame() override;

    void StartGame();
    void RestartGame();
    void Back();
    // The picture for an asset's kind; empty for a kind the page does not know.
    std::string Icons(const engine::Asset& whatType) const;

    static void reflect(engine::TypeBuilder<VariableManager>& t);

  private:
    void addButton(const std::shared_ptr<engine::Asset>& asset);
};

}  // namespace game
