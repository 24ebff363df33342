#include "game/runner/RunnerGameController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/TypeRegistry.h"
#include "game/core/AudioEvent.h"

namespace game {

void RunnerGameController::onCreate() {
    GameController::onCreate();
    // A second controller removes itself in the base step; only the live one is the instance.
    if (!destroyed()) instance = this;
}

void RunnerGameController::play(const std::shared_ptr<AudioEvent>& sound) {
    if (!sound) return;
    sound->Play(audioSource.get(), this);
}

void RunnerGameController::reflect(engine::TypeBuilder<RunnerGameController>& t) {
    t.field("minigameCookieSound", &RunnerGameController::minigameCookieSound)
        .field("squashSound", &RunnerGameController::squashSound);
}

}  // namespace game
