#pragma once
// The pressing machine the player steers in the press runner: it rides the track on a path
// follower, slides sideways under the finger, and dispatches every contact by tag.
//
// Layout: the parent carries the path follower; child 0 is the machine model (its children by
// MachinePart). The mini-game runner is a second, untagged copy of this component.
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vec.h"
#include "game/runner/MachinePart.h"

namespace engine {
class MeshRenderer;
class PathFollower;
class Renderer;
class Rigidbody;
class SkinnedMeshRenderer;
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

    // Screen pixels of finger travel per local unit of sideways movement.
    static constexpr float kPixelsPerUnit = 100;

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

    // Movement.
    void SlideWithPathFollower();
    void Slide();
    void Swipe();
    void SlideWithRigidbody();
    void RotatingRun();
    void SetPlayerSpeed();
    void SetPlayerSpeedZero();
    void KnockbackPlayer(float forceAmount, float time, bool isUsingSpline);
    static engine::Color CalculateColor(engine::Color color1, engine::Color color2);
    void SetGameplayPanelVariable() { isGamePlayPanelActive = true; }
    void UnsetGameplayPanelVariable() { isGamePlayPanelActive = false; }

    // Gates.
    void UpgradePlayer(GateBuffType buffType, float amount);
    void DecreaseLength();

    // Pressing.
    void PressMovements(engine::SceneObject& other, float percetage);
    void MoveJellyObject(engine::SceneObject& other, float percetage);
    void PressedObjectRotate(engine::SceneObject& other, float rotateSpeed);
    void CantPressBigObjects(engine::SceneObject& other);
    void PlaySparkleParticles();
    void PlaySmokeParticles();
    void StopParticles();

    // The power rule: gate amounts of this level plus both upgrade levels plus one, in 1..999.
    void RecalculatePower();

    void onCreate() override;
    void onFirstFrame() override;
    void onUpdate() override;
    void onDestroy() override;
    void onTriggerBegin(engine::Collider& other) override;
    void onTriggerContinue(engine::Collider& other) override;

    static void reflect(engine::TypeBuilder<PlayerController>& t);

  protected:
    // Follow speed of the track's follower (found on the parent when not known yet).
    void setFollowSpeed(float value);
    engine::PathFollower* trackFollower();
    engine::SceneObject* machine() const;
    engine::SceneObject* machinePart(MachinePart part) const;
    void setParticle(MachineParticle particle, bool on);
    void pointerSlide(bool world, float pixelsPerUnit);
    void releasePressed(engine::SceneObject& other, float percentage, bool detachFirst);

    // Contacts.
    void collectMoney(engine::SceneObject& pickup);
    void hitObstacle(engine::SceneObject& obstacle);
    void takeGate(engine::SceneObject& gate);
    void meetCube(engine::SceneObject& cube);
    void meetMetalCube(engine::SceneObject& metal);
    void enterMiniGame(engine::SceneObject& entry);
    void leaveMiniGame();
    void reachLevelEnd();
    void paintGateLine(engine::SceneObject& line);

    // The press's sequences, hosted by the player: they end with it.
    engine::Routine pressSheet(engine::Handle<engine::SceneObject> sheet,
                               engine::Handle<engine::Renderer> look, float percentage, float speed);
    struct StripParts {
        engine::Handle<engine::SceneObject> strip;
        engine::Handle<engine::SkinnedMeshRenderer> look;
        engine::Handle<engine::MeshRenderer> inner;
        engine::Handle<engine::SceneObject> roller;
        engine::Handle<engine::Renderer> rollerLook;
    };
    engine::Routine rollStrip(StripParts parts, float rotateSpeed);
};

}  // namespace game
