#pragma once
// A building site: it lists the resources it still needs, one label per entry under the site, and,
// while the character stands in it after the ring has run out, takes one matching resource from
// the character's stack at a time and piles it up. After each delivery the mode controller checks
// whether every site is finished.
#include <memory>
#include <vector>

#include "engine/presentation/SceneText.h"
#include "game/idle/ArcadeIdleResources.h"
#include "game/idle/ZoneController.h"

namespace game {

class GenerateZoneController : public ZoneController {
  public:
    struct NeededResources {
        // Lets a list of entries be declared as resource type references in the registry.
        using element_type = ArcadeIdleResources;

        std::shared_ptr<ArcadeIdleResources> resource;
        int need = 0;
    };

    // The need labels: a line this tall fits the site's label plate.
    static constexpr float kNeedLabelFontSize = 0.6f;

    engine::Handle<engine::SceneObject> creationZoneTarget;
    engine::Handle<engine::SceneText> creationZoneTextField;
    std::vector<engine::Handle<engine::SceneText>> neededResourcesTexts;
    std::vector<NeededResources> neededResources;
    std::vector<ResourceTuple> resourceBuildingZoneResources;  // index 0 is the newest
    engine::Vec3 initialPosition;

    engine::Routine BehaviourCoroutine(engine::Handle<IdlePlayerController> player) override;
    void PlaceNewItem(ResourceTuple resourceTuple);
    // True while any entry needs more than 0.
    bool CheckNeeds() const;
    void ArrangePositions();
    void AdjustNeededResources();

    // "Wood 3": the entry's type name and what it still needs.
    static std::string needText(const NeededResources& entry);

    void onFirstFrame() override;

    static void reflect(engine::TypeBuilder<GenerateZoneController>& t);

  private:
    void delivered(const std::shared_ptr<ArcadeIdleResources>& type);
    void reportUnmadeNeeds() const;
};

}  // namespace game

namespace engine {

// An entry in content: {"resource": resource type id, "need": integer}.
template <>
struct FieldTraits<game::GenerateZoneController::NeededResources> {
    static constexpr FieldKind kind = FieldKind::AssetRef;
    static Json toJson(const game::GenerateZoneController::NeededResources& n);
    static std::string fromJson(game::GenerateZoneController::NeededResources& out, const Json& v,
                                RefResolver& r);
};

}  // namespace engine
