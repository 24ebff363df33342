/*
 * Records each haptic request in order, typed pulses by name and plain vibrations by length, until
 * take empties the list. The supported flag only answers isSupported; neither recording call
 * checks it.
 */
#pragma once
// Stand-in: typed pulses and plain vibrations, recorded.
#include <string>
#include <vector>

#include "engine/core/Service.h"

namespace engine {

enum class HapticKind { Soft, Medium, Heavy, Failure };

class Haptics : public Service {
public:
    struct Pulse {
        std::string kind;
        int ms;
    };
    explicit Haptics(bool supported = true) : supported_(supported) {}
    bool isSupported() const { return supported_; }
    void pulse(HapticKind k) {
        // Indexed by the enum value, so the names must keep the order of HapticKind.
        static const char* names[] = {"soft", "medium", "heavy", "failure"};
        pulses_.push_back({names[static_cast<int>(k)], 0});
    }
    void vibrate(int ms) { pulses_.push_back({"vibrate", ms}); }
    std::vector<Pulse> take() { return std::exchange(pulses_, {}); }

private:
    bool supported_;
    std::vector<Pulse> pulses_;
};

}  // namespace engine
