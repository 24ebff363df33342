#pragma once
// A gate across the track: a signed amount and a buff name on its label. The player takes the
// buff by driving through; the gate then shrinks away, and a gate in a pair takes its partner
// with it so only one of the two can be taken.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "game/runner/GateBuffType.h"

namespace engine {
class SceneText;
class Template;
}  // namespace engine

namespace game {

class DoubleGateManager;

class GateController : public engine::Component {
  public:
    bool editOnEditor = false;
    GateBuffType currentGateBuffType = GateBuffType::Power;
    float BuffAmount = 1;
    bool shouldIncreaseAmountPerLevel = false;
    int numOfIncreasePerLevel = 4;
    float increasePerLevelMultiplier = 1;
    engine::Handle<engine::SceneText> GateText;
    float gateAmountTimer = 0;
    engine::Handle<engine::SceneObject> PositiveModel;
    engine::Handle<engine::SceneObject> NegativeModel;
    std::shared_ptr<engine::Template> GateParticle;
    bool isDoubleGate = false;
    engine::Handle<DoubleGateManager> doubleGateManager;
    bool isDeactivated = false;

    bool IsDeactivated() const { return isDeactivated; }
    float GetBuffAmount() const { return BuffAmount; }
    GateBuffType GetGateBuffType() const { return currentGateBuffType; }

    void AssignGateText();
    void AssignGateModel();
    static std::string ParseGateBuffName(const std::string& curGateName);
    void IncreaseGateAmountPerLevel(int level, float multiplier);
    void ShowEffect();
    void BuffGateAmount(float amount);
    void BuffGateAmount(float cooldown, float amount);
    void DeactivateGate(bool shouldShowEffects);

    void onCreate() override;
    void onUpdate() override;

    static void reflect(engine::TypeBuilder<GateController>& t);
};

}  // namespace game
