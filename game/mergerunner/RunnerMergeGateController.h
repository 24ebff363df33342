#pragma once
// An object of the runner-merge board: a weapon or a metal piece in one of six versions. It drags,
// settles, moves and merges like a merge gate, but merges only with its own type and version,
// answers with haptic pulses instead of sounds, and a drop on an in-game holder equips it: it goes
// back to its merge-area holder, which becomes the base holder of its type, and the equipped
// level of the type is saved.
//
// Layout: one child per version (six) followed by a last child whose first child carries the
// level label.
#include <cstdint>

#include "engine/core/Event.h"
#include "game/merge/MergeGateController.h"

namespace game {

class RunnerMergeGateController : public MergeGateController {
  public:
    enum class ObjectTypes : std::int32_t { ObjectType1 = 0, ObjectType2 = 1 };
    // Versions are counted as these integers; `six` never merges.
    enum class AvailableVersions : std::int32_t { one = 0, two = 1, three = 2, four = 3, five = 4, six = 5 };
    static constexpr int kLastVersion = 5;
    static constexpr int kVersionCount = 6;

    static inline engine::Event<> OnGateObjectPlaced;
    static inline engine::Event<ObjectTypes> ResetSkin;

    ObjectTypes objectType = ObjectTypes::ObjectType1;

    void onFirstFrame() override;
    void ActivateGate(int _availableVersion) override;

    // Translucent green when equipping this object would raise its type's level, red otherwise.
    engine::Color GetColors() const;
    void ResetSkinFunc();

    // The type as the scene object's tag tells it: "ObjectType1", anything else the second type.
    bool isFirstType() const;
    // Whether equipping this object would raise the saved equipped level of its type.
    bool RaisesEquippedLevel() const;
    // The saved key of this object's equipped level.
    const char* equippedKey() const;

    static void reflect(engine::TypeBuilder<RunnerMergeGateController>& t);

  protected:
    const Names& names() const override;
    HolderController* boardHolder(engine::SceneObject* o) const override;
    // Merges only with its own type.
    bool canMergeWith(const MergeGateController& occupant) const override;
    // An in-game holder equips: green where that would raise the type's level.
    bool showOwnVerdict(const HolderController& holder) override;
    bool placeOwnWay(engine::SceneObject* detectedArea) override;
    // Haptic pulses instead of sounds.
    void liftFeedback() override;
    void dropFeedback(CurrentStates state) override;
    // A merge on the base holder raises the saved equipped level.
    void upgradedOn(HolderController& holder) override;
    engine::Event<>& placedEvent() override { return OnGateObjectPlaced; }
    float dragDepth() const override { return 7; }

  private:
    void equip();
    // The type's equipped level saved at once, and the skins of the type told.
    void saveEquippedLevel(int level);
};

}  // namespace game
