/*
 * Adds the developer page to the rig's level scenes, with its list of variables, its value editor
 * and an upgrade panel, and gives tests short ways to use it. The page is built in code as each
 * level scene is made. From there a test opens the page, then an entry's editor, and reads or
 * types into the rows; the helpers depend on that order and on the child order of the templates.
 */
#include "tests/game/devtools/TuningPageRig.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace devtoolstest {

using engine::SceneObject;

namespace {

// The parent takes ownership of the new object, so the reference is good only while the parent
// lives.
SceneObject& childOf(SceneObject& parent, const std::string& name) {
    return *parent.adoptChild(SceneObject::createDetached(name));
}

}  // namespace

// No scene exists yet, so the page is hooked into the level build. A test that assigns its own
// extend replaces the page.
TuningPageRig::TuningPageRig() {
    extend = [this](engine::Scene& s, SceneObject& canvas) { addPage(s, canvas); };
}

// Child order matters here: field() reads child 0 and captions() reads child 1 of a row made from
// this template.
std::shared_ptr<engine::Template> TuningPageRig::rowTemplate() {
    auto root = SceneObject::createDetached("Row");
    SceneObject& fieldObject = childOf(*root, "Field");
    auto* field = fieldObject.addComponent<engine::InputField>();
    SceneObject& area = childOf(fieldObject, "Area");
    field->placeholder = childOf(area, "Placeholder").addComponent<engine::TextLabel>();
    field->placeholder->text = "...";
    field->textComponent = childOf(area, "Text").addComponent<engine::TextLabel>();
    childOf(*root, "Caption").addComponent<engine::TextLabel>();
    // Starts hidden, so a row does not show a refusal before a value has been refused.
    childOf(*root, "Refused").setActive(false);
    return std::make_shared<engine::Template>("Row", std::move(root));
}

// The button sits on the root because openEditor looks for it on the list entry itself.
std::shared_ptr<engine::Template> TuningPageRig::buttonTemplate() {
    auto root = SceneObject::createDetached("Entry");
    root->addComponent<engine::Button>();
    root->addComponent<game::ButtonData>();
    childOf(*root, "Label").addComponent<engine::TextLabel>();
    childOf(*root, "Icon").addComponent<engine::Image>();
    return std::make_shared<engine::Template>("Entry", std::move(root));
}

void TuningPageRig::addPage(engine::Scene& s, SceneObject& canvas) {
    auto* upgrades = s.createObject("UpgradePanel", &canvas)->addComponent<game::UpgradePanel>();
    // The flag is read while the scene is built, so a test has to set it before startLevel.
    upgrades->upgradePanelShownPanels =
        upgradePanelOnStart ? game::Panel::SidePanels::startPanel : game::Panel::SidePanels::gamePlayPanel;

    SceneObject* pageObject = s.createObject("Page", &canvas);
    // The page is switched off before its components are added and is left so here; the start
    // panel's developer button opens it.
    pageObject->setActive(false);
    auto* data = pageObject->addComponent<game::VariablesData>();
    // Handed over during the build, so a test fills its variables before it starts the level.
    data->Variables = variables;
    auto* manager = pageObject->addComponent<game::VariableManager>();
    manager->variablesData = data;
    manager->upgradePanel = upgrades;
    manager->buttonPrefab = buttonTemplate();
    manager->content = s.createObject("List", pageObject);
    // Every kind gets a different icon name, which lets a test tell from an entry which kind the
    // manager saw.
    manager->intListIcon = "il", manager->floatListIcon = "fl", manager->boolIcon = "b";
    manager->clampIcon = "c", manager->floatIcon = "f", manager->integerIcon = "i";
    manager->stringIcon = "s", manager->upgradeIcon = "u";

    SceneObject* editorObject = s.createObject("Editor", pageObject);
    editorObject->setActive(false);
    auto* editor = editorObject->addComponent<game::SetVariables>();
    editor->inputAreaPrefab = rowTemplate();
    editor->nameText = s.createObject("Name", editorObject)->addComponent<engine::TextLabel>();
    editor->content = s.createObject("Rows", editorObject);
    manager->setVaraible = editor;

    // The start panel must already be in the scene when this runs, because its fields are set
    // without a null check.
    auto* start = s.findComponent<game::StartPanel>(true);
    start->variableManager = pageObject;
    start->activateDeveloperPage = true;
}

// The click takes one frame of its own; the second lets the opened page settle before a test looks
// at its list.
void TuningPageRig::openPage() {
    click(panel<game::StartPanel>()->developerPage);
    frames(1);
}

// Needs the page open, since the entries are looked up by position in its list.
void TuningPageRig::openEditor(std::size_t i) {
    SceneObject* entry = list()->child(i);
    click(entry->getComponent<engine::Button>());
}

std::vector<std::string> TuningPageRig::captions() const {
    std::vector<std::string> out;
    for (auto& row : editor()->inputFields)
        out.push_back(row->child(1)->getComponent<engine::TextLabel>()->text);
    return out;
}

std::vector<std::string> TuningPageRig::texts() const {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < editor()->inputFields.size(); ++i) out.push_back(field(i)->text());
    return out;
}

// A row number past the end throws from at() instead of reading a wrong row.
engine::InputField* TuningPageRig::field(std::size_t row) const {
    return editor()->inputFields.at(row)->child(0)->getComponent<engine::InputField>();
}

// Submits the text as a finished entry, so the editor reacts to it as it would to a player's
// input.
void TuningPageRig::typeInto(std::size_t row, const std::string& text) const {
    field(row)->submit(text);
}

}  // namespace devtoolstest
