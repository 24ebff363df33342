// The base types every registered component and asset derives from.
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void registerCoreTypes(TypeRegistry& r) {
    r.add<Component>("Component");
    r.add<Asset>("Asset");
}

}  // namespace engine
