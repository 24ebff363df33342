/*
 * Looks the rectangle up on each call and caches nothing; a graphic without an object or a
 * RectTransform gets null.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/TypeRegistry.h"
#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return hasObject() ? exactComponent<RectTransform>(object()) : nullptr;
}

void Graphic::reflect(TypeBuilder<Graphic>& t) {
    t.field("color", &Graphic::color).field("raycastTarget", &Graphic::raycastTarget);
}

}  // namespace engine
