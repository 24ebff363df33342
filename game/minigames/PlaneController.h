#pragma once
// The row of plane slots, one per jelly cube of the level and tinted in its colour, laid out
// under this object before the first frame; a sheet's arrival sends the machine to its cube's
// slot through OnBandObjectMove (world z of the slot, slot index).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"

namespace engine {
class Template;
}

namespace game {

class PlaneController : public engine::Component {
  public:
    static inline engine::Event<float, int> OnBandObjectMove;

    std::vector<engine::Handle<engine::SceneObject>> ingameObjects;
    std::shared_ptr<engine::Template> plane;
    engine::Handle<engine::SceneObject> end;

    void onEnable() override;
    void onDisable() override;
    void onFirstFrame() override { SetMiniGameObjects(); }

    void SetMiniGameObjects();
    void BandObjectMover(engine::SceneObject* obj);

    static void reflect(engine::TypeBuilder<PlaneController>& t);

  private:
    int slotIndexOf(const engine::SceneObject* obj) const;
    void layOutSlot(engine::SceneObject& cube, int index);
    void growWalls(int count);
};

}  // namespace game
