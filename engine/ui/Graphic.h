#pragma once
// The base of everything drawn on a canvas: a colour and whether the pointer can hit it. Hit
// testing only ever finds objects that carry an enabled Graphic with raycastTarget on.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class RectTransform;

class Graphic : public Component {
  public:
    Color color = Color::white();
    bool raycastTarget = true;

    RectTransform* rectTransform() const;

    static void reflect(TypeBuilder<Graphic>& t);
};

}  // namespace engine
