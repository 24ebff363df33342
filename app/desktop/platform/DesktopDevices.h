#pragma once
// The desktop's devices plugged into a run: the engine's audio mixer feeds the sound card, the
// gamepad's rumble plays the haptic pulses, and the store is there to be saved when the window
// closes (a run whose session brought none gets one at the session's store path).
#include <memory>
#include <string>

#include "app/desktop/platform/AudioOutput.h"
#include "app/desktop/platform/GamepadHaptics.h"
#include "app/desktop/platform/GamepadRumble.h"

namespace engine {
class Runtime;
}

namespace app {

class DesktopDevices {
  public:
    DesktopDevices() = default;
    ~DesktopDevices();
    DesktopDevices(const DesktopDevices&) = delete;
    DesktopDevices& operator=(const DesktopDevices&) = delete;

    // Opens the sound device (a run without one stays silent, with a debug line) and the gamepad,
    // and installs them into the run. `storePath` is used only when the run has no store yet.
    void install(engine::Runtime& rt, const std::string& storePath);
    // Once a frame: plays the queued beats of rumble patterns and looks for a new gamepad now and
    // then.
    void update();
    const std::shared_ptr<GamepadHaptics>& haptics() const { return haptics_; }

  private:
    AudioOutput audio_;
    GamepadRumble rumble_;
    std::shared_ptr<GamepadHaptics> haptics_;
    engine::Runtime* rt_ = nullptr;
    int frames_ = 0;
};

// Commits the run's unsaved store writes, if it has a store; false when a save failed.
bool saveStore(engine::Runtime& rt);

}  // namespace app
