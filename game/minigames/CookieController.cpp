/*
 * Drives a cookie cutter in an endless loop of tweens. After an opening scale and turn, Movement
 * lowers it, SpawnCookie stamps at the bottom, and upStroke raises it and calls Movement again.
 * Trigger contacts with a plane set canSpawn, which decides whether a stamp yields a cookie and
 * its payment. The painter is off while the cutter rises and on again for the next way down.
 */
#include "game/minigames/CookieController.h"

#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Paint.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/GameController.h"
#include "game/core/Zorvik.h"
#include "game/minigames/MiniGameParts.h"
#include "game/minigames/RunnerLinks.h"

namespace game {

using engine::Axis;
using engine::Ease;
using engine::Space;

void CookieController::onFirstFrame() {
    auto& tweens = engine::TweenSystem::of(runtime());
    // The tween may finish after this component is gone; the handle then tests false and the loop
    // ends.
    engine::Handle<CookieController> self(this);
    tweens.scale(object(), 1.0f, 0.5f).setEase(Ease::Linear);
    tweens.rotate(object(), {270, 0, 180}, 0.5f).onComplete([self] {
        if (self) self->Movement();
    });
    if (engine::SceneObject* parent = object().parent())
        tweens.moveAxis(object(), Axis::Z, parent->position().z, 0.01f);
}

void CookieController::Movement() {
    engine::Handle<CookieController> self(this);
    // Down takes a quarter and up three quarters of 1 / speed seconds: at speed 2 that is 0.125 s
    // and 0.375 s.
    engine::TweenSystem::of(runtime())
        .moveAxis(object(), Axis::Y, 0.427f, 0.25f / speed, Space::Local)
        .setEase(Ease::Linear)
        .onComplete([self] {
            if (!self) return;
            self->SpawnCookie();
            self->setPainting(false);
            self->upStroke();
        });
}

void CookieController::upStroke() {
    engine::Handle<CookieController> self(this);
    engine::TweenSystem::of(runtime())
        .moveAxis(object(), Axis::Y, 1.5f, 0.75f / speed, Space::Local)
        .setEase(Ease::Linear)
        .onComplete([self] {
            if (!self) return;
            // Contact from the last stamp is forgotten at the top, so the next stamp needs a fresh
            // trigger report.
            self->canSpawn = false;
            self->setPainting(true);
            self->Movement();
        });
}

void CookieController::setPainting(bool on) {
    if (auto* painter = MiniGameParts::componentAt<engine::Painter>(*this, &object(), {0}))
        painter->setEnabled(on);
}

void CookieController::touchPlane(engine::Collider& other, bool touching) {
    if (other.object().compareTag("Plane")) canSpawn = touching;
}

void CookieController::SpawnCookie() {
    if (!canSpawn) return;
    engine::SceneObject* model = MiniGameParts::objectAt(*this, &object(), {1});
    if (!model) return;
    engine::SceneObject* cookie = object().scene()->instantiate(*model, model->position(), model->rotation());
    cookie->setActive(true);
    // Paid before the throw, at the place where the cookie was stamped.
    GiveMoney(*cookie, cookie->position().x);
    if (RunnerLinks::playCookieSound) RunnerLinks::playCookieSound(*this);
    ZorvikSDK::Zorvik::VibrateSoft();
    throwOut(*cookie);
}

void CookieController::throwOut(engine::SceneObject& cookie) {
    if (auto* body = cookie.requireComponent<engine::Rigidbody>())
        body->setVelocity({random().range(-2.0f, 2.0f), 10, 0});
    // The cookie may be destroyed elsewhere during the one-second delay, so the tween's end checks
    // a handle.
    engine::Handle<engine::SceneObject> thrown(&cookie);
    engine::TweenSystem::of(runtime()).scale(cookie, 0.01f, 0.05f).setDelay(1).onComplete([thrown] {
        if (thrown) thrown->destroy();
    });
}

float CookieController::PaymentAt(float posX, float moneyAmount) {
    // Each bound belongs to the lower band. With moneyAmount 5, x = -1.48 pays 5, x = 1.48 pays 10
    // and x = 2 pays 15.
    if (posX <= -1.48f) return moneyAmount;
    if (posX <= 1.48f) return moneyAmount * 2;
    return moneyAmount * 3;
}

void CookieController::GiveMoney(engine::SceneObject& cookie, float posX) {
    float amount = PaymentAt(posX, moneyAmount);
    GameController* gc = GameController::Instance();
    // Without a controller nothing is paid and no event is raised, but SpawnCookie still throws
    // the cookie.
    if (!gc) {
        logError("no GameController to pay the cookie to");
        return;
    }
    gc->Collect(cookie, amount, true, false);
    OnCookieGiveMoney.raise(amount);
}

void CookieController::reflect(engine::TypeBuilder<CookieController>& t) {
    t.field("speed", &CookieController::speed)
        .field("moneyAmount", &CookieController::moneyAmount)
        .field("canSpawn", &CookieController::canSpawn)
        .field("minigame", &CookieController::minigame);
}

}  // namespace game
