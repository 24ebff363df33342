#pragma once
// A button's way to another scene of the build (the tuning page's way to the shooter range).
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class SceneOpener : public engine::Component {
  public:
    std::string sceneName;

    // Loads sceneName; a name that is not in the build is logged and nothing loads.
    void Open();

    static void reflect(engine::TypeBuilder<SceneOpener>& t);
};

}  // namespace game
