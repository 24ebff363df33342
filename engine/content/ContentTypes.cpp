// Registers this module's component and asset types with the type registry.
#include "engine/content/Template.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void registerContentTypes(TypeRegistry& r) { r.add<Template, Asset>("Template"); }

}  // namespace engine
