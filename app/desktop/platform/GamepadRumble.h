#pragma once
// Rumble on the first connected gamepad: typed pulses (soft, medium, heavy, the three-beat failure
// pattern) and plain vibrations. Without a gamepad nothing happens and `isSupported` is false.
#include <cstdint>
#include <string_view>

struct _SDL_GameController;

namespace app {

class GamepadRumble {
  public:
    GamepadRumble() = default;
    ~GamepadRumble();
    GamepadRumble(const GamepadRumble&) = delete;
    GamepadRumble& operator=(const GamepadRumble&) = delete;

    // Opens the first gamepad; call again when one is plugged in.
    void refresh();
    bool isSupported() const { return pad_ != nullptr; }
    // strength 0..1 on both motors for `ms` milliseconds.
    void rumble(float strength, int ms);
    // "soft", "medium", "heavy", "failure" or "vibrate".
    void pulse(std::string_view kind, int ms);
    // Plays the queued beats of a pattern; called once a frame with the time in milliseconds.
    void update(std::uint32_t nowMs);

  private:
    _SDL_GameController* pad_ = nullptr;
    bool ownsSubsystem_ = false;
    std::uint32_t nextBeat_ = 0;
    int beatsLeft_ = 0;
};

}  // namespace app
