/*
 * Keeps the in-level display current and plays the animations that go with collected money. Show
 * applies the option flags and refreshes the labels. Collected money goes through
 * StackCollectableOnUI, which adds it to the counter label, then startCounterRoutine, which waits
 * for collecting to pause, and last a burst of images with a delayed call to BankCollectable. The
 * counter label's own text is the record of the pending sum, so its format matters.
 * SlideCollectableImageOnScreen is only an animation and moves no money.
 */
#include "game/ui/GamePlayPanel.h"

#include <charconv>

#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/presentation/Camera.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Data.h"
#include "game/core/GameController.h"
#include "game/core/NumberFormat.h"
#include "game/core/RemoteVariables.h"
#include "game/core/Variables.h"
#include "game/core/Zorvik.h"
#include "game/idle/IdlePlayerController.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PanelParts.h"
#include "game/ui/PausePanel.h"

namespace game {

void GamePlayPanel::Initialize() {
    IdlePlayerController::OnIdlePlayerActive.subscribe(this, &GamePlayPanel::ActivateIdleJoystick);
    GameController::OnTotalMoneyChanged.subscribe(this, &GamePlayPanel::SetCollectableText);
    ui::onClick(this, retryButton, "retryButton", &GamePlayPanel::RetryButtonClicked);
    ui::onClick(this, pauseButton, "pauseButton", &GamePlayPanel::PauseButtonClicked);
}

// These events are static and outlive the panel, so both subscriptions made in Initialize are
// dropped with it; a new one there needs its partner here.
void GamePlayPanel::onDestroy() {
    IdlePlayerController::OnIdlePlayerActive.unsubscribe(this, &GamePlayPanel::ActivateIdleJoystick);
    GameController::OnTotalMoneyChanged.unsubscribe(this, &GamePlayPanel::SetCollectableText);
}

// Enabling the panel puts game time back to normal speed, so play runs again after something has
// changed the time scale. The economy button is only switched on here, not off.
void GamePlayPanel::onEnable() {
    time().setTimeScale(1);
    if (RemoteVariables::show_economy_button)
        ui::setActive(*this, economyButton.get(), "economyButton", true);
}

void GamePlayPanel::Show() {
    Panel::Show();
    OnGamePlayPanelShown.raise();
    AdjustCollectable();
    AdjustRetryButton();
    AdjustPauseButton();
    AdjustLevelSlider();
    AdjustLevelText();
}

void GamePlayPanel::Hide() {
    Panel::Hide();
    OnGamePlayPanelHide.raise();
}

void GamePlayPanel::RetryButtonClicked() {
    OnLevelRestart.raise();
}

void GamePlayPanel::PauseButtonClicked() {
    PanelManager::ShowPanel<PausePanel>(true, true);
    OnPauseButtonPressed.raise();
}

void GamePlayPanel::ActivateIdleJoystick() {
    ui::setActive(*this, idleJoystick.get(), "idleJoystick", true);
}

// Adds the level's unbanked money to the banked total, so 100 banked and 25 in the session are
// shown as their sum, 125. Without a session variable that part counts as 0.
void GamePlayPanel::SetCollectableText() {
    float session = sessionCurrency ? sessionCurrency->Value : 0.0f;
    ui::setText(
        *this, collectableText.get(), "collectableText",
        ZorvikSDK::Zorvik::ConvertNumberToString(Data::GetFloat(Data::TotalCurrency, 0) + session, false));
}

void GamePlayPanel::AdjustCollectable() {
    ui::setActive(*this, collectable.get(), "collectable", activateCollectable);
    if (activateCollectable) SetCollectableText();
}
void GamePlayPanel::AdjustRetryButton() {
    ui::setActive(*this, retryButton.get(), "retryButton", showRetryButton);
}
void GamePlayPanel::AdjustPauseButton() {
    ui::setActive(*this, pauseButton.get(), "pauseButton", showPauseButton);
}
void GamePlayPanel::AdjustLevelSlider() {
    ui::setActive(*this, levelSlider.get(), "levelSlider", openLevelSlider);
}
void GamePlayPanel::AdjustLevelText() {
    ui::setActive(*this, levelTextObject.get(), "levelTextObject", openLevelText);
    if (openLevelText) ui::setText(*this, levelText.get(), "levelText", ui::levelLabel());
}

// Returns null after reporting a missing template, so callers must check the result.
engine::SceneObject* GamePlayPanel::spawnImage(const std::shared_ptr<engine::Template>& prefab,
                                               engine::Vec3 position) {
    if (!prefab) {
        ui::missing(*this, "collectable image template");
        return nullptr;
    }
    return prefab->instantiate(*object().scene(), position, engine::Quat(), &object());
}

void GamePlayPanel::SlideCollectableImageOnScreen(
    engine::SceneObject& collectableTransform,
    const std::shared_ptr<engine::Template>& collectableImagePrefab, float time) {
    auto* tweens = runtime().service<engine::TweenSystem>();
    auto* target = slidePoint.get();
    if (!tweens || !target) return ui::missing(*this, tweens ? "slidePoint" : "tween system");
    engine::Vec3 at = collectableTransform.position();
    // World positions become screen positions so the image starts where the object is seen;
    // without a main camera the raw position is used.
    if (auto* camera = engine::Camera::main(*object().scene())) at = camera->worldToScreenPoint(at);
    engine::SceneObject* image = spawnImage(collectableImagePrefab, at);
    if (!image) return;
    image->setLocalScale(engine::Vec3::one());
    // The image may be destroyed before the tween ends, so the callback holds a handle and checks
    // it instead of keeping the raw pointer.
    engine::Handle<engine::SceneObject> imageHandle(image);
    tweens->move(*image, target->position(), time).onComplete([imageHandle] {
        if (auto* o = imageHandle.get()) o->destroy();
    });
}

float GamePlayPanel::counterValue() const {
    const auto* label = collectableCounterText.get();
    if (!label || label->text.size() < 2) return 0;
    // The text is "+" and a number; anything unreadable counts as no pending money.
    float v = 0;
    // Parsing starts after the first character because from_chars does not accept a leading plus
    // sign: "+25" gives 25. It stops at the first character that does not fit, so a grouped
    // "+1,200" would read as 1; the text must stay plain digits.
    const char* first = label->text.data() + 1;
    const char* last = label->text.data() + label->text.size();
    auto r = std::from_chars(first, last, v);
    return r.ec == std::errc() ? v : 0.0f;
}

// Adds the amount to the sum still waiting on the label and restarts the wait for the whole sum.
// With "+25" pending, another 10 gives 35, and the routine that held 25 is replaced by one holding
// 35. The SaveCollectable of the latest call applies to the whole sum.
void GamePlayPanel::StackCollectableOnUI(const std::shared_ptr<engine::Template>& collectableImagePrefab,
                                         float amount, float time, bool SaveCollectable) {
    auto* counter = collectableCounter.get();
    auto* label = collectableCounterText.get();
    if (!counter || !label) {
        ui::missing(*this, counter ? "collectableCounterText" : "collectableCounter");
        // With no counter to show it on, the money skips the animation and is banked at once, so a
        // missing part does not lose it.
        GameController::BankCollectable(sessionCurrency.get(), amount, SaveCollectable);
        return;
    }
    float collected = counterValue() + amount;
    counter->setActive(true);
    label->text = "+" + NumberFormat::plain(collected);
    auto* tweens = runtime().service<engine::TweenSystem>();
    // The punch only delays the routine; without tweens the wait starts directly.
    if (!tweens) {
        startCounterRoutine(collectableImagePrefab, collected, time, SaveCollectable);
        return;
    }
    engine::Handle<GamePlayPanel> self(this);
    tweens->punchScale(label->object(), {0.1f, 0.1f, 0.1f}, 0.2f, 10, 1)
        .onComplete([self, collectableImagePrefab, collected, time, SaveCollectable] {
            if (auto* p = self.get())
                p->startCounterRoutine(collectableImagePrefab, collected, time, SaveCollectable);
        });
}

void GamePlayPanel::startCounterRoutine(const std::shared_ptr<engine::Template>& prefab, float collected,
                                        float time, bool SaveCollectable) {
    // Only one wait may be live, since each carries the full pending sum; leaving the old one
    // running would bank its part twice. An id of 0 means none is waiting.
    if (collectedCounterCoroutine != 0) {
        runtime().scheduler().stop(collectedCounterCoroutine);
        collectedCounterCoroutine = 0;
    }
    // The wait runs on the game controller, not on this panel: pausing or winning hides the panel,
    // and a routine hosted here would die with the money it is holding.
    engine::Component* host = GameController::Instance();
    if (!host) host = this;
    collectedCounterCoroutine = host->startRoutine(StackCollectableOnUICouroutine(
        engine::Handle<GamePlayPanel>(this), prefab, collected, time, SaveCollectable));
}

// Static, with parameters taken by value, because the frame outlives the call: a reference to the
// prefab or a plain this could dangle by the time the wait ends.
engine::Routine GamePlayPanel::StackCollectableOnUICouroutine(engine::Handle<GamePlayPanel> panel,
                                                              std::shared_ptr<engine::Template> prefab,
                                                              float amount, float time,
                                                              bool SaveCollectable) {
    co_await engine::waitSeconds(time);
    GamePlayPanel* self = panel.get();
    if (!self) co_return;
    // The wait is over, so the id is cleared to keep a later collection from stopping this
    // routine, and the label goes back to "+0" so the next sum starts from zero.
    self->collectedCounterCoroutine = 0;
    if (auto* counter = self->collectableCounter.get()) counter->setActive(false);
    if (auto* label = self->collectableCounterText.get()) label->text = "+0";
    self->burst(prefab);
    // Copying the shared pointer lets the banking call run without the panel.
    std::shared_ptr<FloatVariable> session = self->sessionCurrency;
    engine::Component* host = GameController::Instance();
    if (!host) host = self;
    // The 0.75 seconds match the first leg of burst, so the money is banked as the images turn
    // towards the icon. Both use real time, so a changed time scale does not hold up the banking.
    host->invoke(
        "BankCollectable", 0.75,
        [session, amount, SaveCollectable] {
            GameController::BankCollectable(session.get(), amount, SaveCollectable);
        },
        engine::TimeMode::Real);
}

// Scatters six images around the counter for 0.75 seconds, then draws them to the money icon in
// 0.25, one second in all.
void GamePlayPanel::burst(const std::shared_ptr<engine::Template>& prefab) {
    auto* tweens = runtime().service<engine::TweenSystem>();
    auto* from = collectableCounterImage.get();
    auto* icon = collectable.get() ? collectable->childOrNull(1) : nullptr;
    if (!tweens || !from || !icon)
        return ui::missing(*this, !tweens ? "tween system"
                                  : !from ? "collectableCounterImage"
                                          : "collectable icon (child 1)");
    engine::Handle<engine::SceneObject> iconHandle(icon);
    for (int i = 0; i < 6; ++i) {
        engine::SceneObject* image = spawnImage(prefab, from->object().position());
        // One failed spawn ends the burst, which keeps a missing template from being reported six
        // times.
        if (!image) return;
        image->setLocalScale(engine::Vec3::one() * 0.9f);
        engine::Vec3 spread{random().range(-75.0f, 75.0f), random().range(-75.0f, 75.0f), 0};
        engine::Handle<engine::SceneObject> h(image);
        tweens->move(*image, image->position() + spread, 0.75f)
            .setUnscaled()
            .onComplete([tweens, h, iconHandle] {
                auto* o = h.get();
                if (!o) return;
                // If the icon has gone, the image stays where it is for the second leg and is
                // still destroyed at its end.
                engine::Vec3 to = iconHandle ? iconHandle->position() : o->position();
                tweens->move(*o, to, 0.25f).setUnscaled().onComplete([h] {
                    if (auto* x = h.get()) x->destroy();
                });
            });
    }
}

void GamePlayPanel::reflect(engine::TypeBuilder<GamePlayPanel>& t) {
    t.field("retryButton", &GamePlayPanel::retryButton)
        .field("pauseButton", &GamePlayPanel::pauseButton)
        .field("levelSlider", &GamePlayPanel::levelSlider)
        .field("levelTextObject", &GamePlayPanel::levelTextObject)
        .field("levelText", &GamePlayPanel::levelText)
        .field("collectable", &GamePlayPanel::collectable)
        .field("slidePoint", &GamePlayPanel::slidePoint)
        .field("economyButton", &GamePlayPanel::economyButton)
        .field("collectableText", &GamePlayPanel::collectableText)
        .field("idleJoystick", &GamePlayPanel::idleJoystick)
        .field("sessionCurrency", &GamePlayPanel::sessionCurrency)
        .field("collectableCounter", &GamePlayPanel::collectableCounter)
        .field("collectableCounterText", &GamePlayPanel::collectableCounterText)
        .field("collectableCounterImage", &GamePlayPanel::collectableCounterImage)
        .field("collectedCounterCoroutine", &GamePlayPanel::collectedCounterCoroutine)
        .field("openLevelSlider", &GamePlayPanel::openLevelSlider)
        .field("openLevelText", &GamePlayPanel::openLevelText)
        .field("showRetryButton", &GamePlayPanel::showRetryButton)
        .field("showPauseButton", &GamePlayPanel::showPauseButton)
        .field("activateCollectable", &GamePlayPanel::activateCollectable);
}

}  // namespace game
