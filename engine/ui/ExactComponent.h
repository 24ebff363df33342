#pragma once
// Finds a component of a final class by exact type. Layout and hit testing look up the same few
// classes on every UI object each frame, and an exact type test is much cheaper than the cast
// that the general getComponent needs to match derived classes.
#include <type_traits>
#include <typeinfo>

#include "engine/core/SceneObject.h"

namespace engine {

template <class T>
T* exactComponent(const SceneObject& o) {
    static_assert(std::is_final_v<T>, "only final classes can be matched exactly");
    for (auto& c : o.components())
        if (typeid(*c) == typeid(T) && !c->destroyed()) return static_cast<T*>(c.get());
    return nullptr;
}

}  // namespace engine
