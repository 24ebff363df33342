// Registers the tuning page and the shooter range's components with the type registry, and the
// page's operations that content binds to buttons.
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiActions.h"
#include "game/devtools/ButtonData.h"
#include "game/devtools/SceneOpener.h"
#include "game/devtools/SetVariables.h"
#include "game/devtools/ShooterTuning.h"
#include "game/devtools/ThrowableHit.h"
#include "game/devtools/VariableManager.h"

namespace game {

// Names are written out as strings, separate from the C++ identifiers, so renaming a class or
// method here leaves the registered name as it was.
void registerDevtoolsGameTypes(engine::TypeRegistry& r) {
    using engine::Component;
    r.add<VariableManager, Component>("VariableManager");
    r.add<SetVariables, Component>("SetVariables");
    r.add<ButtonData, Component>("ButtonData");
    r.add<ShooterTuning, Component>("ShooterTuning");
    r.add<ThrowableHit, Component>("ThrowableHit");
    r.add<SceneOpener, Component>("SceneOpener");

    auto& actions = engine::UiActions::instance();
    // Each action pairs a component type with a method that takes no arguments; what it works on
    // comes from the component's own fields.
    actions.add<VariableManager>("StartGame", &VariableManager::StartGame);
    actions.add<VariableManager>("RestartGame", &VariableManager::RestartGame);
    actions.add<VariableManager>("Back", &VariableManager::Back);
    actions.add<SetVariables>("SaveVariables", &SetVariables::SaveVariables);
    // Same name as VariableManager's action, registered for another type: this one destroys the
    // editor's rows before hiding it.
    actions.add<SetVariables>("Back", &SetVariables::Back);
    actions.add<SceneOpener>("Open", &SceneOpener::Open);
}

}  // namespace game
