#pragma once
// A collect zone: it produces resources of one type, first one second after the level starts and
// then every resourceCreationTime seconds, and piles them up to totalCapacity (showing its marker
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
};

}  // namespace game
