#pragma once
// The current panel as the game shows it: the first component of the scene that is an
// engine::PanelSource (the game's panel manager) says which panel is showing. Reading never logs,
// so `until` can poll it every frame; with no such component in the scene there is no panel. The
// source is looked up again once the one found before is destroyed (a scene load).
#include <string>

#include "automation/protocol/Probes.h"
#include "automation/targets/TargetResolver.h"
#include "engine/core/Handle.h"

namespace engine {
class Component;
class PanelSource;
}  // namespace engine

namespace automation {

class PanelManagerProbe : public PanelProbe {
  public:
    explicit PanelManagerProbe(const TargetResolver& targets) : targets_(targets) {}
    std::optional<std::string> currentPanelType() const override;
    bool isA(std::string_view typeName) const override;

  private:
    const engine::Component* currentPanel() const;
    const engine::PanelSource* source() const;
    const TargetResolver& targets_;
    // The source found last: a scene search every frame would cost more than the frame itself.
    mutable engine::Handle<engine::Component> source_;
};

}  // namespace automation
