#pragma once
// The parent of a pair of gates: taking one gate removes the others of the pair, silently.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class DoubleGateManager : public engine::Component {
  public:
    std::vector<engine::Handle<engine::SceneObject>> Gates;

    void onFirstFrame() override;
    void DeactivateGates(engine::SceneObject& chosenGate);

    static void reflect(engine::TypeBuilder<DoubleGateManager>& t);
};

}  // namespace game
