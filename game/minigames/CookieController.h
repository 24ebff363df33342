#pragma once
// The cookie cutter of the mini-game (on the mini-game runner, enabled when the mini-game
// begins): it stamps up and down on its own, and every stamp made while over a plane throws out
// a cookie and pays more the farther right it lands.
// Layout: child 0 carries the Painter, child 1 is the cookie model (with a Rigidbody).
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Reflection.h"

namespace game {

class CookieController : public engine::Component {
  public:
    static inline engine::Event<float> OnCookieGiveMoney;

    float speed = 1;
    float moneyAmount = 1;
    bool canSpawn = false;
    engine::Handle<engine::SceneObject> minigame;

    void onFirstFrame() override;
    void onTriggerBegin(engine::Collider& other) override { touchPlane(other, true); }
    void onTriggerContinue(engine::Collider& other) override { touchPlane(other, true); }
    void onTriggerEnd(engine::Collider& other) override { touchPlane(other, false); }

    void Movement();
    void SpawnCookie();
    void GiveMoney(engine::SceneObject& cookie, float posX);

    // The payment for a stamp at world x.
    static float PaymentAt(float posX, float moneyAmount);

    static void reflect(engine::TypeBuilder<CookieController>& t);

  private:
    void touchPlane(engine::Collider& other, bool touching);
    void setPainting(bool on);
    void upStroke();
    void throwOut(engine::SceneObject& cookie);
};

}  // namespace game
