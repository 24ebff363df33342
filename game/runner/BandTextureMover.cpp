/*
 * Shifts the band material's y offset by scaled frame time, so the scroll speed does not depend on
 * the frame rate.
 */
#include "game/runner/BandTextureMover.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/presentation/Renderer.h"

namespace game {

void BandTextureMover::onUpdate() {
    if (!bandMat) {
        // The missing renderer is reported once, not every frame.
        if (!reported_) object().logError("BandTextureMover: no bandMat renderer to scroll");
        reported_ = true;
        return;
    }
    bandMat->material().mainTextureOffset.y -= kScrollSpeed * time().deltaTime();
}

void BandTextureMover::reflect(engine::TypeBuilder<BandTextureMover>& t) {
    t.field("bandMat", &BandTextureMover::bandMat);
}

}  // namespace game
