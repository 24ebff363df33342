#pragma once
// A highlight drawn around the meshes of its object and its children. A width of 0 (or the
// component switched off) shows nothing.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vec.h"

namespace engine {

class Outline : public Component {
  public:
    Color color{1, 1, 1, 1};
    float width = 0;  // in screen pixels

    bool visible() const { return isActiveAndEnabled() && width > 0 && color.a > 0; }

    static void reflect(TypeBuilder<Outline>& t);
};

}  // namespace engine
