#pragma once
// Finds a component of a final class by exact type. Layout and hit testing look up the same few
// classes on every UI object each frame, and an exact type test is much cheaper than the cast
// that the general getComponent needs to match derived classes. For registered classes the test
// is one comparison of registry entries (a type_info comparison compares names when they differ).
#include <type_traits>
#include <typeinfo>

#include "engine/core/Reflection.h"
#include "engine/core/SceneObject.h"

namespace engine {

// T's registry entry, looked up until the registry has it (types register at start-up).
template <class T>
const TypeInfo* registeredType() {
    static const TypeInfo* entry = nullptr;
    if (!entry) entry = findType(typeid(T));
    return entry;
}

template <class T>
T* exactComponent(const SceneObject& o) {
    static_assert(std::is_final_v<T>, "only final classes can be matched exactly");
    const TypeInfo* want = registeredType<T>();
    for (auto& c : o.components()) {
        Component& candidate = *c;
        if (candidate.destroyed()) continue;
        if (want ? candidate.type() == want : typeid(candidate) == typeid(T))
            return static_cast<T*>(&candidate);
    }
    return nullptr;
}

}  // namespace engine
