#pragma once
// A gate of the merge board. It shows its version by its level-text material and body colour, is
// lifted off its holder by the finger, follows it, looks for the holder under it with a grid of
// parallel rays (outlined green where a drop would settle or merge, red where it would be refused),
// and on the drop settles on an empty holder, merges with a gate of its version into the next
// one, or goes back where it came from. Every settle, return and merge ends with
// OnGateObjectPlaced.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/presentation/Material.h"
#include "engine/tween/Tween.h"

namespace engine {
class Outline;
}

namespace game {

class HolderController;

class MergeGateController : public engine::Component {
  public:
    // Versions are counted as these integers. Two `five` gates merge into 5, a version without a
    // name, and a gate of version 5 never merges: the version arrays hold six entries.
    enum class AvailableVersions : std::int32_t { one = 0, two = 1, three = 2, four = 3, five = 4 };
    enum class CurrentStates : std::int32_t {
        notSelected = 0,
        selected = 1,
        onMergeSpot = 2,
        onAvailableSpot = 3,
        onNotAvailableSpot = 4
    };
    static constexpr int kNamedVersions = 5;
    static constexpr float kRayDistance = 300;

    static inline engine::Event<> OnGateObjectPlaced;

    AvailableVersions availableVersion = AvailableVersions::one;
    bool isSelectable = false;
    engine::Handle<engine::SceneObject> currentHolder;
    engine::Handle<engine::SceneObject> lastHolder;
    engine::Handle<engine::SceneObject> levelTextObject;
    engine::Handle<engine::SceneObject> gateMesh;
    engine::Handle<engine::Outline> outline;
    engine::Tween scaleUpTween;
    bool changedGreen = false;
    bool changedRed = false;
    CurrentStates currentState = CurrentStates::notSelected;
    std::vector<engine::Material> levelTextMaterials;
    std::vector<engine::Color> objectMaterials;

    void onFirstFrame() override;

    int GetAvailableVersion() const { return static_cast<int>(availableVersion); }
    bool IsSelectable();
    virtual void GateSelected();
    virtual engine::SceneObject* MoveGate(float xPos, float yPos, engine::Vec3 rayDirection);
    engine::SceneObject* ThrowRay(engine::Vec3 rayDirection);
    virtual void ChangeMaterial(engine::SceneObject* detectedArea);
    void ChangeColor(engine::Color color);
    void ResetMaterial();
    virtual void GatePlaced(engine::SceneObject* detectedArea);
    void ChangeScale(float target);
    virtual void UpgradeGate();
    void PunchEffect();
    virtual void ActivateGate(int _availableVersion);
    void DestroyGate();

    static void reflect(engine::TypeBuilder<MergeGateController>& t);

  protected:
    // How this board's errors name the controller, the piece and the holder component it settles on.
    struct Names {
        const char* controller;
        const char* piece;
        const char* holder;
    };
    virtual const Names& names() const;
    // The holder component of this board on o, or null.
    virtual HolderController* boardHolder(engine::SceneObject* o) const;
    // Whether a drop on the occupant (of this board's holder) would merge the two.
    virtual bool canMergeWith(const MergeGateController& occupant) const;
    // A holder that this board judges by a rule of its own: the verdict is shown and true returned.
    virtual bool showOwnVerdict(const HolderController&) { return false; }
    // A drop that this board places by a rule of its own on an available spot: done and true.
    virtual bool placeOwnWay(engine::SceneObject*) { return false; }
    // What the player feels or hears when the piece is lifted, and dropped on a spot in `state`.
    virtual void liftFeedback();
    virtual void dropFeedback(CurrentStates state);
    // After a merge raised the piece on its holder.
    virtual void upgradedOn(HolderController&) {}
    // The outline and state of a spot in `state`: red where a drop is refused, green elsewhere.
    void showSpot(CurrentStates state);
    // The event a finished settle, return, move or merge raises: each board has its own.
    virtual engine::Event<>& placedEvent() { return OnGateObjectPlaced; }
    // Screen depth at which a dragged object follows the finger.
    virtual float dragDepth() const;
    void settleOn(engine::SceneObject& holder);
    void moveTo(engine::SceneObject& holder);
    // Tweens the piece onto its spot on holder over `seconds`, turned to face the lanes where
    // `turn`; on arrival it is selectable again and the placed event is raised.
    void tweenOnto(const HolderController& holder, float seconds, bool turn);
    void mergeInto(engine::SceneObject& holder);

  private:
    // The piece told to, parented under, scaled for and tweened onto holder.
    void placeOn(HolderController& holder, bool turn);
    void playSound(bool select);
    // The outline found before the first frame, looked up again when it was not there yet.
    engine::Outline* gateOutline();
};

}  // namespace game
