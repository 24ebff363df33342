#include "automation/targets/PanelManagerProbe.h"

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace automation {

engine::Component* PanelManagerProbe::manager() const {
    if (engine::Component* known = manager_.get(); known && !known->destroyed()) return known;
    const engine::TypeInfo* managerType = engine::TypeRegistry::instance().find(managerType_);
    if (!managerType) return nullptr;
    engine::Component* found = targets_.findComponent(*managerType);
    manager_ = engine::Handle<engine::Component>(found);
    return found;
}

engine::Component* PanelManagerProbe::currentPanel() const {
    engine::Component* manager = this->manager();
    if (!manager) return nullptr;
    const engine::FieldInfo* field = manager->type()->field(currentField_);
    if (!field || !field->visitHandles) return nullptr;
    engine::Referable* panel = nullptr;
    field->visitHandles(manager->type()->instance(*manager), [&](engine::HandleBase& h) { panel = h.raw(); });
    return dynamic_cast<engine::Component*>(panel);
}

std::optional<std::string> PanelManagerProbe::currentPanelType() const {
    engine::Component* panel = currentPanel();
    if (!panel || !panel->type()) return std::nullopt;
    return panel->type()->name;
}

bool PanelManagerProbe::isA(std::string_view typeName) const {
    engine::Component* panel = currentPanel();
    const engine::TypeInfo* want = engine::TypeRegistry::instance().find(typeName);
    return panel && want && panel->type() && panel->type()->isA(*want);
}

}  // namespace automation
