#pragma once
// The base of both arcade-idle zones: a patch of ground with a ring drawn on it. When the character
// steps in, the ring runs down at the mode's zoneFillSpeed; once it has run out, the zone's own
// routine works with the character until it steps out, which stops both and restores the ring.
//
// The ring's remaining arc, in degrees (360 = whole ring), is the share of a full turn its sprite
// draws: ringArc() and setRingArc() convert between the two.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/presentation/SpriteRenderer.h"
#include "engine/tween/Tween.h"

namespace game {

class IdlePlayerController;

class ZoneController : public engine::Component {
  public:
    static constexpr float kWholeRing = 360.0f;

    bool isZoneEnabled = false;
    engine::Handle<engine::SceneObject> detectedPlayer;
    engine::Handle<engine::SpriteRenderer> zoneSpriteRenderer;
    engine::Tween gateTween;
    engine::RoutineId gateCoroutine = 0;

    // The zone's work with the character inside, started once the ring has run out.
    virtual engine::Routine BehaviourCoroutine(engine::Handle<IdlePlayerController> player) = 0;
    virtual void TriggerEnterWithPlayer(engine::SceneObject& player);
    virtual void TriggerExitWithPlayer();

    // The ring's remaining arc in degrees (0 without a ring, which is logged).
    float ringArc() const;
    void setRingArc(float degrees);
    // For the protocol: whether the ring tween runs; setting false stops it without completing.
    bool ringRunning() const { return gateTween.isActive(); }
    void setRingRunning(bool on);

    static void reflect(engine::TypeBuilder<ZoneController>& t);

  protected:
    // The character's IdlePlayerController, logged when it has none.
    IdlePlayerController* playerOf(engine::SceneObject& player) const;

  private:
    void startWorking(engine::Handle<engine::SceneObject> player);
    void stopWorking();
    bool requireRing() const;
};

}  // namespace game
