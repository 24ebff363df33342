#pragma once
// Shrinks its UI rectangle to the screen's safe area once, at creation.
#include "engine/core/Component.h"

namespace engine {
struct ScreenRect;
}

namespace game {

class SafeAreaFitter : public engine::Component {
  public:
    void onCreate() override;

    struct Anchors {
        float minX, minY, maxX, maxY;
    };
    // Anchors of the safe area within a W x H screen.
    static Anchors anchorsFor(const engine::ScreenRect& safeArea, int width, int height);
};

}  // namespace game
