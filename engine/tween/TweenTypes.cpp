// Registers this module's types with the type registry. The tween system is a service and has
// no fields; the ease names are registered so components can name an ease in content.
#include <string>
#include <utility>
#include <vector>

#include "engine/core/TypeRegistry.h"
#include "engine/tween/Ease.h"

namespace engine {

void registerTweenTypes(TypeRegistry& r) {
    std::vector<std::pair<std::string, int>> eases;
    for (int i = 0; i < kEaseCount; ++i) eases.emplace_back(std::string(easeName(static_cast<Ease>(i))), i);
    r.addEnum<Ease>("Ease", std::move(eases));
}

}  // namespace engine
