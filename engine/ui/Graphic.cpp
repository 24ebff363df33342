#include "engine/ui/Graphic.h"

#include "engine/ui/ExactComponent.h"
#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
    return hasObject() ? exactComponent<RectTransform>(object()) : nullptr;
}

}  // namespace engine
