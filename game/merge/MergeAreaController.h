#pragma once
// The merge board of a scene: it collects the holders, turns the finger into the drag of one gate
// at a time (lift on a press over a holder, follow while held, drop on release), tints the in-game
// holder under the dragged gate, and puts bought gates on the first free merge-area holder.
#include <memory>
#include <vector>

#include "engine/core/Reflection.h"
#include "game/core/Singleton.h"
#include "game/merge/HolderController.h"

namespace engine {
class Template;
}

namespace game {

class MergeAreaController : public Singleton<MergeAreaController> {
  public:
    std::vector<engine::Handle<HolderController>> holders;
    std::shared_ptr<engine::Template> objectPrefab;
    engine::Handle<engine::SceneObject> selectedObject;
    engine::Handle<engine::SceneObject> detectedArea;
    engine::Handle<engine::SceneObject> previousDetectedArea;

    void onFirstFrame() override { InsantiateHolders(); }
    void onLateUpdate() override;

    // Holders in scene order, the order in which merge-area holders fill.
    void InsantiateHolders();
    HolderController* FindEmptyMergeArea();
    bool IsMergeAreaEmpty() { return FindEmptyMergeArea() != nullptr; }
    bool HoldersCollected() const { return collected_; }
    void CreateNewGate();
    engine::SceneObject* InstantiateGate(engine::SceneObject& creationTarget, int gateType);
    // The same from a given template, for a board whose objects come in several kinds.
    engine::SceneObject* InstantiateGate(const std::shared_ptr<engine::Template>& prefab,
                                         engine::SceneObject& creationTarget, int gateType);

    static void reflect(engine::TypeBuilder<MergeAreaController>& t);

  protected:
    // After a press on a holder has decided what it lifts.
    virtual void holderPressed(HolderController&) {}

  private:
    void press();
    void hold();
    void release();
    static void tint(engine::SceneObject* holder, bool on);
    bool collected_ = false;
};

}  // namespace game
