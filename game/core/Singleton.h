#pragma once
// Single-instance component base. The first live T registers itself; a later one removes itself
// (the component only, its object stays). Nothing keeps the instance across scene loads: each
// scene brings its own, and an instance whose object has gone reads as absent.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"

namespace game {

template <class T>
class Singleton : public engine::Component {
  public:
    static inline engine::Handle<T> instance;

    // The registered instance, or null when there is none (or it is being destroyed).
    static T* Instance() {
        T* t = instance.get();
        return t && !t->destroyed() ? t : nullptr;
    }

    // Derived creation steps call this first and stop when it returns false.
    void onCreate() override { registerInstance(); }

  protected:
    bool registerInstance() {
        T* live = Instance();
        if (live && live != this) {
            destroy();
            return false;
        }
        instance = static_cast<T*>(this);
        return true;
    }
    bool isInstance() const { return Instance() == this; }
};

}  // namespace game
