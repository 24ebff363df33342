#pragma once
// For testers: switches the start panel's developer-page button on in every scene that loads, so
// the tuning page can be opened in a build whose content keeps the button off for players.
#include "engine/core/Service.h"

namespace game {

class DeveloperMode : public engine::Service {
  public:
    // Start panels show their buttons before their first frame, after the load: in time for it.
    void sceneLoaded(engine::Scene& scene) override;
};

}  // namespace game
