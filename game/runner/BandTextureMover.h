#pragma once
// Scrolls the conveyor band's texture so the band looks as if it ran toward the machine.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/presentation/Renderer.h"

namespace game {

class BandTextureMover : public engine::Component {
  public:
    // Texture offset units per second, subtracted from the y offset.
    static constexpr float kScrollSpeed = 2;

    // The band's renderer: its first material is the band material (materials are per-renderer
    // values, so the renderer names the material).
    engine::Handle<engine::Renderer> bandMat;

    void onUpdate() override;

    static void reflect(engine::TypeBuilder<BandTextureMover>& t);

  private:
    bool reported_ = false;
};

}  // namespace game
