/*
 * Connects game and panel events to feedback sounds for as long as the component is enabled.
 * Enabling and disabling both run through listen, which walks a single list of events with a flag,
 * so what is subscribed is also what is later unsubscribed. A fired event reaches a small handler,
 * which passes its sound to play and from there to the shared audio source.
 */
#include "game/runner/RunnerSounds.h"

#include "engine/core/TypeRegistry.h"
#include "game/core/GameController.h"
#include "game/runner/PlayerController.h"
#include "game/ui/GameOverPanel.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/LevelCompletedPanel.h"
#include "game/ui/PausePanel.h"
#include "game/ui/SettingsPanel.h"
#include "game/ui/StartPanel.h"
#include "game/ui/UpgradeButtonController.h"

namespace game {

namespace {

// The flag picks the direction, so listen names each event and handler pair once. The argument
// pack lets the same helper take events without arguments and those that carry a value.
template <class... A, class T, class F>
void toggle(bool on, engine::Event<A...>& event, T* self, F handler) {
    if (on)
        event.subscribe(self, handler);
    else
        event.unsubscribe(self, handler);
}

}  // namespace

void RunnerSounds::onEnable() {
    listen(true);
}

void RunnerSounds::onDisable() {
    listen(false);
}

// The events are static members, not parts of one panel, so this needs no pointer to any panel. A
// new sound event belongs in this method, where both directions pick it up.
void RunnerSounds::listen(bool on) {
    // Every button of the panels that a finger taps.
    for (engine::Event<>* tap :
         {&StartPanel::OnLevelStarted, &StartPanel::OnSettingsButtonPressed,
          &GamePlayPanel::OnPauseButtonPressed, &GamePlayPanel::OnLevelRestart,
          &PausePanel::OnTapToContinuePressed, &PausePanel::OnSettingsButtonPressed,
          &SettingsPanel::OnSoundButtonPressed, &SettingsPanel::OnVibrationButtonPressed,
          &SettingsPanel::OnCloseButtonPressed, &LevelCompletedPanel::OnNextLevelButtonPressed,
          &LevelCompletedPanel::OnSettingsButtonPressed, &GameOverPanel::OnRestartButtonPressed,
          &GameOverPanel::onSettingsButtonPressed, &UpgradeButtonController::OnUpgraded})
        toggle(on, *tap, this, &RunnerSounds::Tap);
    toggle(on, GameController::OnCollectableCollected, this, &RunnerSounds::Coin);
    // Both gate events pass an int, which Gate accepts and ignores, so either kind of gate plays
    // the same sound.
    toggle(on, PlayerController::OnPowerGateBuffAdded, this, &RunnerSounds::Gate);
    toggle(on, PlayerController::OnLengthGateBuffAdded, this, &RunnerSounds::Gate);
    toggle(on, GameController::OnLevelCompleted, this, &RunnerSounds::Win);
    toggle(on, GameController::OnGameOver, this, &RunnerSounds::Fail);
}

void RunnerSounds::play(const std::shared_ptr<AudioEvent>& sound) {
    // A sound left unset, or a missing audio source, makes the event silent instead of
    // dereferencing null.
    if (sound && audioSource) sound->Play(audioSource.get(), this);
}

void RunnerSounds::reflect(engine::TypeBuilder<RunnerSounds>& t) {
    t.field("tapSound", &RunnerSounds::tapSound)
        .field("coinSound", &RunnerSounds::coinSound)
        .field("gateSound", &RunnerSounds::gateSound)
        .field("winSound", &RunnerSounds::winSound)
        .field("failSound", &RunnerSounds::failSound)
        .field("audioSource", &RunnerSounds::audioSource);
}

}  // namespace game
