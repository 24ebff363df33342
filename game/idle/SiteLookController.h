#pragma once
// Shows a building site's finished look once the site on its object needs nothing more, and hides
// the look of the unfinished site (either look may be left out).
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class SiteLookController : public engine::Component {
  public:
    engine::Handle<engine::SceneObject> finishedLook;
    engine::Handle<engine::SceneObject> unfinishedLook;

    void onUpdate() override;

    static void reflect(engine::TypeBuilder<SiteLookController>& t);
};

}  // namespace game
