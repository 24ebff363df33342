// Registers this module's component and asset types with the type registry.
#include "engine/core/TypeRegistry.h"

namespace engine {

void registerContentTypes(TypeRegistry&) {}

}  // namespace engine
