#pragma once
// The arcade-idle mode's controller: the shared level flow and money, the mode's timings and its
// two sounds, and the completion check that runs after every hand-over to a building site.
#include <memory>
#include <vector>

#include "game/core/AudioEvent.h"
#include "game/core/GameController.h"
#include "game/core/Variables.h"

namespace game {

class ArcadeIdleGameController : public GameController {
  public:
    static inline engine::Handle<ArcadeIdleGameController> instance;

    // The building sites that must be finished; each carries a GenerateZoneController.
    std::vector<engine::Handle<engine::SceneObject>> buildingTargets;
    float resourceCollectTime = 0.2f;  // seconds of every carry, hand-over and rearranging tween
    // Seconds between two resources of a collect zone: an asset, so a tester can tune it while playing.
    std::shared_ptr<FloatVariable> resourceCreationTime;
    float zoneFillSpeed = 360.0f;  // degrees per second the ring runs down
    std::shared_ptr<AudioEvent> collectAudio;
    std::shared_ptr<AudioEvent> dropAudio;

    // The live controller of this mode, or null (logged on behalf of `caller`).
    static ArcadeIdleGameController* require(const engine::Component& caller);

    void onCreate() override;
    // True (and the level completed) once no building target needs anything more.
    bool CheckBuildings();
    // Plays a sound on the controller's audio source (nothing without the sound).
    void play(const std::shared_ptr<AudioEvent>& sound);

    static void reflect(engine::TypeBuilder<ArcadeIdleGameController>& t);
};

}  // namespace game
