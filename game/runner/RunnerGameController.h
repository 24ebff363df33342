#pragma once
// The press runner's game controller: the shared level flow and money, plus the mode's sounds.
#include <memory>

#include "game/core/AudioEvent.h"
#include "game/core/GameController.h"

namespace game {

class RunnerGameController : public GameController {
  public:
    static inline engine::Handle<RunnerGameController> instance;

    std::shared_ptr<AudioEvent> minigameCookieSound;
    std::shared_ptr<AudioEvent> squashSound;

    void onCreate() override;
    // Plays a sound on the controller's audio source (nothing without the sound or the source).
    void play(const std::shared_ptr<AudioEvent>& sound);

    static void reflect(engine::TypeBuilder<RunnerGameController>& t);
};

}  // namespace game
