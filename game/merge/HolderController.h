#pragma once
// A slot of the merge board that carries at most one gate. It knows the gate on it, the gate lifted
// off it while that one is dragged, the pose a gate takes on it, and, for a slot in the level
// itself, tints its own material while a gate is dragged over it.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class HolderController : public engine::Component {
  public:
    enum class HolderType : std::int32_t { mergeArea = 0, inGame = 1 };

    HolderType holderType = HolderType::mergeArea;
    engine::Handle<engine::SceneObject> currentGate;
    engine::Handle<engine::SceneObject> tempRemovedGate;
    engine::Vec3 localPosition;
    float gateScale = 1;
    std::string texture;  // the material's "_BaseMap" before the first tint (in-game holders)
    bool isDetected = false;

    void onFirstFrame() override;

    virtual engine::SceneObject* IsHolderSelectable();
    engine::SceneObject* GetCurrentObject() const { return currentGate.get(); }
    HolderType GetHolderType() const { return holderType; }
    engine::Vec3 GetLocalPositionForObject() const { return localPosition; }
    float GetObjectScale() const { return gateScale; }
    bool IsHolderAvailable() const { return !currentGate && !tempRemovedGate; }
    // Available and with nothing under it: no gate still merging into one that has left it.
    bool IsHolderFree() const { return IsHolderAvailable() && object().childCount() == 0; }
    // Occupied as the board counts it: a gate on it that is its object's only child.
    bool IsOccupied() const;
    void HolderSelected();
    virtual void SetCurrentObject(engine::SceneObject* _currentObject);
    virtual void ChangeMaterial();
    void ResetMaterial();

    static void reflect(engine::TypeBuilder<HolderController>& t);

  private:
    // The holder's own mesh; logs an error naming the holder when it has none.
    engine::MeshRenderer* mesh() const;
    void showMesh(bool on) const;
};

}  // namespace game
