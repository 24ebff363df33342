#include "game/runner/DoubleGateManager.h"

#include "engine/core/TypeRegistry.h"
#include "game/runner/GateController.h"

namespace game {

void DoubleGateManager::onFirstFrame() {
    Gates.clear();
    for (auto& child : object().children()) Gates.emplace_back(child.get());
}

void DoubleGateManager::DeactivateGates(engine::SceneObject& chosenGate) {
    // A gate taken before this manager's first frame still takes its partner with it.
    if (Gates.empty()) onFirstFrame();
    for (auto& gate : Gates) {
        if (!gate || gate.get() == &chosenGate) continue;
        if (auto* controller = gate->requireComponent<GateController>()) controller->DeactivateGate(false);
    }
}

void DoubleGateManager::reflect(engine::TypeBuilder<DoubleGateManager>& t) {
    t.field("Gates", &DoubleGateManager::Gates);
}

}  // namespace game
