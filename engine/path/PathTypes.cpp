// Registers this module's component types with the type registry.
#include "engine/core/TypeRegistry.h"
#include "engine/path/Path.h"
#include "engine/path/PathFollower.h"

namespace engine {

void registerPathTypes(TypeRegistry& r) {
    r.add<Path, Component>("Path");
    r.add<PathFollower, Component>("PathFollower");
}

}  // namespace engine
