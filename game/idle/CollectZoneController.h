#pragma once
// A collect zone: it produces resources of one type, first one second after the level starts and
// then every resourceCreationTime seconds (the mode's asset, read after every resource, so a tuned
// time takes over from the next one on), and piles them up to totalCapacity (showing its marker
// while full). While the character stands in it, after the ring has run out, it hands the
// character the newest resource of the pile whenever the character has room.
#include <memory>
#include <vector>

#include "engine/presentation/SceneText.h"
#include "game/idle/ArcadeIdleResources.h"
#include "game/idle/ZoneController.h"

namespace game {

class CollectZoneController : public ZoneController {
  public:
    static constexpr float kGrowTime = 0.1f;  // a new resource's scale-in and every pile move
    static constexpr double kFirstResourceDelay = 1.0;
    // A tuned time of 0 or less would stop the repeating call; this is as fast as a zone makes them.
    static constexpr float kShortestCreationTime = 0.05f;

    engine::Handle<engine::SceneObject> createdResorucesParent;
    engine::Handle<engine::SceneObject> maxText;
    std::shared_ptr<ArcadeIdleResources> resourceData;
    engine::Vec3 initialPosition;
    int totalCapacity = 10;
    engine::Handle<engine::SceneText> resourceTextField;
    std::vector<engine::Handle<engine::SceneObject>> createdResources;  // index 0 is the newest

    engine::Routine BehaviourCoroutine(engine::Handle<IdlePlayerController> player) override;
    void CreateNewResource();
    void ArrangePositions();

    void onFirstFrame() override;

    static void reflect(engine::TypeBuilder<CollectZoneController>& t);

  private:
    void handOver(IdlePlayerController& player);
    float creationTime() const;
    void schedule(double delay, float interval);
    void produce();

    float scheduledTime = 0;  // the interval the repeating call runs at
};

}  // namespace game
