#pragma once
// The list of tunable value assets the developer tuning page shows, in its order.
#include <memory>
#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class VariablesData : public engine::Component {
  public:
    std::vector<std::shared_ptr<engine::Asset>> Variables;
    static void reflect(engine::TypeBuilder<VariablesData>& t);
};

}  // namespace game
