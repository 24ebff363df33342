#pragma once
// Haptic pulses on whatever device the app plugged in; with none, every pulse is a no-op.
//
// Typed pulses are short impacts; their lengths are what a rumble motor needs to be felt as
// light, firm and hard, and the failure pattern is three heavy beats with gaps between them:
//   soft 20 ms, medium 40 ms, heavy 60 ms, failure 300 ms (3 x 60 ms beats, 60 ms apart).
// A typed pulse is played only by a device that plays typed pulses; there is no silent fallback
// to a plain vibration here (the caller chooses that, as the game's haptics kit does).
#include <memory>

#include "engine/core/Service.h"
#include "engine/services/HapticDevice.h"

namespace engine {

class Haptics : public Service {
  public:
    static constexpr int kSoftMs = 20;
    static constexpr int kMediumMs = 40;
    static constexpr int kHeavyMs = 60;
    static constexpr int kFailureBeatMs = 60;
    static constexpr int kFailureMs = 5 * kFailureBeatMs;

    explicit Haptics(std::shared_ptr<HapticDevice> device = nullptr) : device_(std::move(device)) {}

    void setDevice(std::shared_ptr<HapticDevice> device) { device_ = std::move(device); }
    HapticDevice* device() const { return device_.get(); }

    // Typed pulses are available (a device is plugged in and plays them).
    bool isSupported() const { return device_ && device_->playsTypedPulses(); }

    void soft() { typed(HapticKind::Soft); }
    void medium() { typed(HapticKind::Medium); }
    void heavy() { typed(HapticKind::Heavy); }
    void failure() { typed(HapticKind::Failure); }
    // A typed pulse of its documented length; Vibrate plays a plain vibration of kHeavyMs.
    void pulse(HapticKind kind);
    // A plain vibration; nothing for a length of 0 or less.
    void vibrate(int ms);

    static int lengthOf(HapticKind kind);

  private:
    void typed(HapticKind kind);

    std::shared_ptr<HapticDevice> device_;
};

}  // namespace engine
