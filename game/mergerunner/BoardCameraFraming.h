#pragma once
// Places the board camera so the whole board shows inside a part of the screen, whatever the
// screen's shape: the camera keeps its angle and slides along its own axes until the box around
// the `bounds` objects (their meshes and labels, widened by `margin`) fits the `left`..`right`,
// `bottom`..`top` fractions of the screen as large as it can, centred there. The part left free
// above and below is for the HUD and the buy buttons. It frames again whenever the screen's size
// changes, before anything is drawn or touched in that frame.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vec.h"

namespace game {

class BoardCameraFraming : public engine::Component {
  public:
    std::vector<engine::Handle<engine::SceneObject>> bounds;
    engine::Vec3 margin{0, 0, 0};  // world units added on each side of the box
    float left = 0.03f, right = 0.97f, bottom = 0.2f, top = 0.8f;

    void onEnable() override { frame(); }
    void onLateUpdate() override;
    // Frames now; false (and the camera left where it is) when there is nothing to frame.
    bool frame();

    static void reflect(engine::TypeBuilder<BoardCameraFraming>& t);

  private:
    engine::Vec2 framedFor_{0, 0};
};

}  // namespace game
