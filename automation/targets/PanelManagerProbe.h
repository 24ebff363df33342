#pragma once
// The current panel as the game's panel manager holds it, read through the type registry: the
// first "PanelManager" component of the scene and its "_currentPanel" reference. Reading never
// logs, so `until` can poll it every frame; with no manager in the scene there is no panel. The
// manager is looked up again once the one found before is destroyed (a scene load).
#include <string>

#include "automation/protocol/Probes.h"
#include "automation/targets/TargetResolver.h"
#include "engine/core/Handle.h"

namespace engine {
class Component;
}

namespace automation {

class PanelManagerProbe : public PanelProbe {
public:
    explicit PanelManagerProbe(const TargetResolver& targets, std::string managerType = "PanelManager",
                               std::string currentField = "_currentPanel")
        : targets_(targets), managerType_(std::move(managerType)), currentField_(std::move(currentField)) {}
    std::optional<std::string> currentPanelType() const override;
    bool isA(std::string_view typeName) const override;

private:
    engine::Component* currentPanel() const;
    engine::Component* manager() const;
    const TargetResolver& targets_;
    std::string managerType_, currentField_;
    // The manager found last: a scene search every frame would cost more than the frame itself.
    mutable engine::Handle<engine::Component> manager_;
};

}  // namespace automation
