#pragma once
// The arcade-idle character. While the gameplay panel is shown it walks with the panel's joystick
// on its rigid body (world right and forward, playerSpeed at full deflection) and faces where it
// walks; the animator's "Run" and "Hold" flags follow its speed and its stack. It carries the
// resources collect zones give it as a stack on its back (index 0, the newest, at the bottom) up
// to maxResourceCapacity, shows maxText while the stack is full, and hands building sites one
// resource they need at a time, the most recently taken match first.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "game/idle/ArcadeIdleResources.h"

namespace engine {
class Animator;
class Joystick;
class Rigidbody;
}  // namespace engine

namespace game {

class FloatVariable;
class GenerateZoneController;

class IdlePlayerController : public engine::Component {
  public:
    static inline engine::Event<> OnIdlePlayerActive;

    // Below this speed along x or z the character does not count as running.
    static constexpr float kRunThreshold = 0.01f;

    engine::Handle<engine::Rigidbody> rb;
    engine::Handle<engine::Animator> anim;
    std::shared_ptr<FloatVariable> playerSpeed;
    engine::Handle<engine::Joystick> joystick;
    bool canPlayerMove = false;
    std::vector<ResourceTuple> collectedResources;  // index 0 is the most recently taken
    engine::Handle<engine::SceneObject> collectedResourceTarget;
    // How many resources the stack holds: an asset, so a tester can tune it while playing.
    std::shared_ptr<FloatVariable> maxResourceCapacity;
    engine::Handle<engine::SceneObject> maxText;

    bool isAvailableForResource() const;
    void GetResource(engine::SceneObject& resource, std::shared_ptr<ArcadeIdleResources> resourcesData);
    void RequestResource(GenerateZoneController& creationZone);

    void AdjustPositionsOfResources();
    void CheckMaxResources();
    void SetMaxTextPos();
    void MovePlayer();
    void HandlePlayerAnimations();
    void ResetPlayer();
    void SetGameplayPanelVariable();
    void UnsetGameplayPanelVariable();

    void onCreate() override;
    void onFirstFrame() override;
    void onPhysicsStep() override;
    void onDestroy() override;
    void onTriggerBegin(engine::Collider& other) override;
    void onTriggerEnd(engine::Collider& other) override;

    static void reflect(engine::TypeBuilder<IdlePlayerController>& t);

  private:
    float collectTime() const;
    float capacity() const;
    void placeMarker();
    void play(bool collect);
};

}  // namespace game
