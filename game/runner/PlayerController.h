#pragma once
// The pressing machine the player steers in the press runner: it rides the track on a path
// follower, slides sideways under the finger, and dispatches every contact by tag.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/math/Vec.h"

namespace engine {
class PathFollower;
class Rigidbody;
}  // namespace engine

namespace game {

class ClampVariable;
class FloatVariable;
class ObstacleController;
enum class GateBuffType;

class PlayerController : public engine::Component {
public:
    // Camera, buff, cube-label and level-end events (integers are the amounts truncated toward zero).
    static inline engine::Event<> OnMiniGameCameraChange;
    static inline engine::Event<> OnNormalCameraChange;
    static inline engine::Event<> OnLevelEndCameraChange;
    static inline engine::Event<int> OnLengthGateBuffAdded;
    static inline engine::Event<int> OnPowerGateBuffAdded;
    static inline engine::Event<int> OnJellyTextControl;
    static inline engine::Event<float> OnLevelEndHealthSetted;
    static inline engine::Event<float, ObstacleController*> OnLevelEndHealthDown;

    std::shared_ptr<FloatVariable> playerSpeed;
    std::shared_ptr<ClampVariable> platformLimits;
    float mouseStartPos = 0;
    bool isGameStarted = false;
    bool isGamePlayPanelActive = false;
    float power = 1;
    float powerInLevel = 0;
    bool levelEnd = false;
    float rotateSpeed = 0;
    engine::Vec2 firstPressPos, secondPressPos, currentSwipe;
    engine::Handle<engine::Rigidbody> rb;
    engine::Handle<engine::PathFollower> follower;
    float speed = 1;

    void SetPlayerSpeed();
    void SetPlayerSpeedZero();
    void KnockbackPlayer(float forceAmount, float time, bool isUsingSpline);
    void UpgradePlayer(GateBuffType buffType, float amount);
    void DecreaseLength();
    void PressMovements(engine::SceneObject& other, float percetage);
    void MoveJellyObject(engine::SceneObject& other, float percetage);
    void PressedObjectRotate(engine::SceneObject& other, float rotateSpeed);
    void CantPressBigObjects(engine::SceneObject& other);
};

}  // namespace game
