#pragma once
// Something that plays haptic pulses: a gamepad's rumble in the desktop app, a recorder headless.
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

enum class HapticKind { Soft, Medium, Heavy, Failure, Vibrate };

// "soft", "medium", "heavy", "failure", "vibrate".
std::string_view hapticKindName(HapticKind kind);

struct HapticPulse {
    HapticKind kind;
    int ms;  // the pulse's whole length; a failure pattern's three beats and their gaps included
    bool operator==(const HapticPulse&) const = default;
};

class HapticDevice {
  public:
    virtual ~HapticDevice() = default;
    // Whether the device plays the typed pulses (soft, medium, heavy, failure) as such.
    virtual bool playsTypedPulses() const = 0;
    virtual void play(const HapticPulse& pulse) = 0;
};

// Keeps every pulse for tests and the automation protocol.
class RecordingHapticDevice : public HapticDevice {
  public:
    explicit RecordingHapticDevice(bool typedPulses = true) : typedPulses_(typedPulses) {}
    bool playsTypedPulses() const override { return typedPulses_; }
    void play(const HapticPulse& pulse) override { pulses_.push_back(pulse); }
    const std::vector<HapticPulse>& pulses() const { return pulses_; }
    // The pulses since the previous take.
    std::vector<HapticPulse> take() { return std::exchange(pulses_, {}); }

  private:
    bool typedPulses_;
    std::vector<HapticPulse> pulses_;
};

}  // namespace engine
