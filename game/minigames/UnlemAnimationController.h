#pragma once
// An endless scale pulse on its own object while enabled.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class UnlemAnimationController : public engine::Component {
  public:
    void onEnable() override;
    void onDisable() override;

    static void reflect(engine::TypeBuilder<UnlemAnimationController>&) {}
};

}  // namespace game
