/*
 * Fills the tuning page with one button per listed asset and carries out the page's own commands.
 * Creation settles where page and editor sit, and the first frame builds the buttons from
 * variablesData. Each button receives its asset and the shared editor handle, so later clicks go
 * from ButtonData straight to the editor without passing through here.
 */
#include "game/devtools/VariableManager.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/store/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"
#include "game/core/GameController.h"
#include "game/devtools/ButtonData.h"
#include "game/devtools/VariableKind.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PanelParts.h"

namespace game {

// Where the upgrade panel shares the start panel, its buttons sit below the page: page and editor
// move up to leave them in view.
void VariableManager::onCreate() {
    // With no upgrade panel linked, both keep the position their content gives them.
    if (!upgradePanel || !upgradePanel->isSelected(Panel::SidePanels::startPanel)) return;
    // Set, not added: page and editor both end at local y 250, whatever position they had before.
    const engine::Vec3 raised{0, 250, 0};
    object().setLocalPosition(raised);
    if (auto* editor = setVaraible.get()) editor->object().setLocalPosition(raised);
}

// Built once, the first time the page is shown; later openings keep the buttons.
void VariableManager::onFirstFrame() {
    if (!variablesData) return ui::missing(*this, "variablesData");
    // Only one name is reported: with both unset it is buttonPrefab, and content shows up once
    // that is fixed.
    if (!buttonPrefab || !content) return ui::missing(*this, buttonPrefab ? "content" : "buttonPrefab");
    // Buttons follow the list's order. Null entries are skipped, while an asset listed twice gets
    // two buttons that edit the same object.
    for (const auto& asset : variablesData->Variables)
        if (asset) addButton(asset);
}

// When the template yields no object, that asset is left without a button and the loop carries on
// with the next.
void VariableManager::addButton(const std::shared_ptr<engine::Asset>& asset) {
    engine::SceneObject* button = buttonPrefab->instantiate(*content->scene(), content.get());
    if (!button) return;
    button->setName(asset->id());  // so scripts can name a button by its asset
    if (auto* label = button->getComponentInChildren<engine::TextLabel>(true)) label->text = asset->id();
    if (auto* iconObject = button->child(1))
        if (auto* icon = iconObject->requireComponent<engine::Image>()) icon->picture = Icons(*asset);
    if (auto* data = button->requireComponent<ButtonData>()) {
        data->currentObject = asset;
        // All buttons share one editor, so opening another asset replaces the rows it tracks.
        // Filling these fields after instantiation is enough, because ButtonData reads them only
        // on a click.
        data->SetVariables = setVaraible;
    }
}

std::string VariableManager::Icons(const engine::Asset& whatType) const {
    switch (kindOf(whatType)) {
        case VariableKind::IntList:
            return intListIcon;
        case VariableKind::FloatList:
            return floatListIcon;
        case VariableKind::Bool:
            return boolIcon;
        case VariableKind::Clamp:
            return clampIcon;
        case VariableKind::Float:
            return floatIcon;
        case VariableKind::Int:
            return integerIcon;
        case VariableKind::String:
            return stringIcon;
        case VariableKind::Upgrade:
            return upgradeIcon;
        case VariableKind::Other:
            // Leaves the switch for the empty result. With no default label, compilers that check
            // enum switches can warn when a new kind lacks a case.
            break;
    }
    return {};
}

void VariableManager::StartGame() {
    PanelManager::ShowPanel<GamePlayPanel>(false, true);
    // Level 1 is reported when no level has been saved yet.
    EventController::SendLevelStartedEvent(Data::GetInt(Data::Level, 1));
    object().setActive(false);
}

// Back to a first run: every saved value goes, and the level the empty save names is loaded.
void VariableManager::RestartGame() {
    // Must run before LoadNextLevel, which would otherwise start from the old progress. With no
    // store, nothing is deleted and the remaining steps still run.
    if (engine::Store* store = Data::store()) store->deleteAll();
    PanelManager::ShowPanel<GamePlayPanel>(false, true);
    if (GameController* controller = GameController::Instance())
        controller->LoadNextLevel();
    else
        logError("no GameController to load the next level");
}

// Hides the page but keeps its buttons; an open editor is not cleared from here.
void VariableManager::Back() {
    object().setActive(false);
}

void VariableManager::reflect(engine::TypeBuilder<VariableManager>& t) {
    t.field("variablesData", &VariableManager::variablesData)
        .field("upgradePanel", &VariableManager::upgradePanel)
        .field("buttonPrefab", &VariableManager::buttonPrefab)
        .field("content", &VariableManager::content)
        .field("setVaraible", &VariableManager::setVaraible)
        .field("intListIcon", &VariableManager::intListIcon)
        .field("floatListIcon", &VariableManager::floatListIcon)
        .field("boolIcon", &VariableManager::boolIcon)
        .field("clampIcon", &VariableManager::clampIcon)
        .field("floatIcon", &VariableManager::floatIcon)
        .field("integerIcon", &VariableManager::integerIcon)
        .field("stringIcon", &VariableManager::stringIcon)
        .field("upgradeIcon", &VariableManager::upgradeIcon);
}

}  // namespace game
