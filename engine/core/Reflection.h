#pragma once
// What a class's header needs to declare its registration (`static void reflect(TypeBuilder<T>&)`)
// without the JSON machinery the registry's field accessors are built on. The builder itself, the
// field traits and the registry live in engine/core/TypeRegistry.h, which .cpp files include.
#include <string>
#include <typeindex>

namespace engine {

template <class T>
class TypeBuilder;
class TypeRegistry;
struct TypeInfo;

// The registered name of a C++ type; for an unregistered one, its class name without namespaces.
std::string typeNameOf(std::type_index type);
// The registry's entry for a C++ type, null when it is not registered.
const TypeInfo* findType(std::type_index type);

}  // namespace engine
