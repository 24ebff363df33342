#pragma once
// A level of the game rig with a tuning page on its canvas, built in code with the layout the page
// addresses by child numbers: list buttons (label on child 0, icon on child 1) and editor rows
// (input field on child 0 with its placeholder at child 0 of child 0, caption on child 1, refused
// marker on child 2).
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Template.h"
#include "engine/ui/InputField.h"
#include "game/devtools/ButtonData.h"
#include "game/devtools/SetVariables.h"
#include "game/devtools/VariableManager.h"
#include "game/ui/UpgradePanel.h"
#include "tests/game/core/GameRig.h"

namespace devtoolstest {

class TuningPageRig : public gametest::GameRig {
  public:
    TuningPageRig();

    // Opens the page from the start panel's button and runs a frame, so the list is built.
    void openPage();
    // Opens the editor on the list's button number i.
    void openEditor(std::size_t i);
    // The rows now in the editor: captions and texts.
    std::vector<std::string> captions() const;
    std::vector<std::string> texts() const;
    void typeInto(std::size_t row, const std::string& text) const;
    engine::InputField* field(std::size_t row) const;

    game::VariableManager* page() const {
        return rt.activeScene().findComponent<game::VariableManager>(true);
    }
    game::SetVariables* editor() const { return rt.activeScene().findComponent<game::SetVariables>(true); }
    engine::SceneObject* list() const { return page()->content.get(); }

    // What the next level's page lists, and whether its upgrade panel shares the start panel.
    std::vector<std::shared_ptr<engine::Asset>> variables;
    bool upgradePanelOnStart = true;

  private:
    std::shared_ptr<engine::Template> rowTemplate();
    std::shared_ptr<engine::Template> buttonTemplate();
    void addPage(engine::Scene& scene, engine::SceneObject& canvas);
};

}  // namespace devtoolstest
