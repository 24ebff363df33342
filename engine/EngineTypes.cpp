/*
 * Fills the shared TypeRegistry instance by calling one registration function per engine module,
 * each taking the same registry.
 */
#include "engine/EngineTypes.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

// Declared by hand here, so a new module needs both a declaration and a call below. Parameters
// that differ from the definition show up as a link error.
void registerCoreTypes(TypeRegistry&);
void registerStoreTypes(TypeRegistry&);
void registerServicesTypes(TypeRegistry&);
void registerTweenTypes(TypeRegistry&);
void registerPathTypes(TypeRegistry&);
void registerPhysicsTypes(TypeRegistry&);
void registerPresentationTypes(TypeRegistry&);
void registerContentTypes(TypeRegistry&);
void registerAudioTypes(TypeRegistry&);
void registerUiTypes(TypeRegistry&);

void registerEngineTypes() {
    TypeRegistry& r = TypeRegistry::instance();
    registerCoreTypes(r);
    registerStoreTypes(r);
    registerServicesTypes(r);
    registerTweenTypes(r);
    registerPathTypes(r);
    registerPhysicsTypes(r);
    registerPresentationTypes(r);
    registerContentTypes(r);
    registerAudioTypes(r);
    registerUiTypes(r);
}

}  // namespace engine
