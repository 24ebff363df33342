/*
 * Limits the fill amount in its setter, which the reflected property also uses, so values set by
 * name are limited too.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/core/TypeRegistry.h"
#include "engine/math/Mathf.h"

namespace engine {

void Image::setFillAmount(float f) {
    // NaN is tested first because comparisons with it are false, so a clamp may let it through.
    fillAmount_ = std::isnan(f) ? 0.0f : mathf::clamp01(f);
}

void Image::reflect(TypeBuilder<Image>& t) {
    t.field("picture", &Image::picture)
        .property("fillAmount", &Image::fillAmount, &Image::setFillAmount)
        .field("fillMethod", &Image::fillMethod)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise);
}

}  // namespace engine
