/*
 * Answers which panel is showing by finding the component that implements engine::PanelSource and
 * asking it. Both public queries go through currentPanel(), which relies on source() and its
 * cached handle, so the scene is searched only while no live source is held.
 */
#include "automation/targets/PanelManagerProbe.h"

#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/PanelSource.h"

namespace automation {

const engine::PanelSource* PanelManagerProbe::source() const {
    engine::Component* known = source_.get();
    if (!known || known->destroyed()) {
        known = targets_.findComponentWhere([](const engine::Component& c) {
            return dynamic_cast<const engine::PanelSource*>(&c) != nullptr;
        });
        // A failed search stores null, so the next call searches again and picks up a source that
        // appears later.
        source_ = engine::Handle<engine::Component>(known);
    }
    return dynamic_cast<const engine::PanelSource*>(known);
}

const engine::Component* PanelManagerProbe::currentPanel() const {
    const engine::PanelSource* source = this->source();
    return source ? source->shownPanel() : nullptr;
}

std::optional<std::string> PanelManagerProbe::currentPanelType() const {
    const engine::Component* panel = currentPanel();
    if (!panel || !panel->type()) return std::nullopt;
    return panel->type()->name;
}

bool PanelManagerProbe::isA(std::string_view typeName) const {
    const engine::Component* panel = currentPanel();
    const engine::TypeInfo* want = engine::TypeRegistry::instance().find(typeName);
    return panel && want && panel->type() && panel->type()->isA(*want);
}

}  // namespace automation
