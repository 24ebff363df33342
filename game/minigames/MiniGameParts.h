#pragma once
// Small pieces shared by the level-end and mini-game components: checked lookups of the parts
// they address by child numbers, the image fill tween and the truncated number text.
#include <initializer_list>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Reflection.h"
#include "engine/tween/Tween.h"

namespace engine {
class Image;
}

namespace game::MiniGameParts {

// The object reached from `from` through the child numbers of `path`; logs an error naming
// `owner`, the child numbers and what was missing, and returns null, when a step is missing.
engine::SceneObject* objectAt(const engine::Component& owner, engine::SceneObject* from,
                              std::initializer_list<std::size_t> path);

// The component T on that object; logs an error naming `owner` and T's registered name when
// missing.
template <class T>
T* componentAt(const engine::Component& owner, engine::SceneObject* from,
               std::initializer_list<std::size_t> path) {
    engine::SceneObject* o = objectAt(owner, from, path);
    if (!o) return nullptr;
    T* t = o->getComponent<T>();
    if (!t) owner.logError(o->path() + " has no " + engine::typeNameOf(typeid(T)));
    return t;
}

// Tweens the image's fill amount to `to` (bound to the image).
engine::Tween tweenFill(engine::Image& image, float to, float duration);

// A number truncated toward zero in plain decimal (57.9 reads "57", -2.5 reads "-2").
std::string truncatedText(float v);

}  // namespace game::MiniGameParts
