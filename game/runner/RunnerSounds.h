#pragma once
// The press game's feedback sounds beyond the pressing ones: a tap for every panel button, a coin
// for every pickup, a sweep for every gate taken, a jingle when a level is won and a sting when it
// is lost. They play on their own audio source, so they never cut the squashes off; the music is a
// looping source in the content. All of them go through the listener, which the sound setting mutes.
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "game/core/AudioEvent.h"

namespace game {

class RunnerSounds : public engine::Component {
  public:
    std::shared_ptr<AudioEvent> tapSound, coinSound, gateSound, winSound, failSound;
    engine::Handle<engine::AudioSource> audioSource;

    void onEnable() override;
    void onDisable() override;

    void Tap() { play(tapSound); }
    void Coin() { play(coinSound); }
    void Gate(int) { play(gateSound); }
    void Win() { play(winSound); }
    void Fail() { play(failSound); }

    static void reflect(engine::TypeBuilder<RunnerSounds>& t);

  private:
    void play(const std::shared_ptr<AudioEvent>& sound);
    // Subscribes (true) or unsubscribes (false) every handler.
    void listen(bool on);
};

}  // namespace game
