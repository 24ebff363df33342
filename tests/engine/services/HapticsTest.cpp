/*
 * Checks which pulses a Haptics object passes on to its device and with what lengths. A recording
 * device stands in for real hardware: it collects the pulses, and take returns them and empties
 * the list.
 */
#include "engine/services/Haptics.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

TEST(HapticsTest, TypedPulsesAndVibrationsReachTheDeviceWithTheirLengths) {
    auto device = std::make_shared<RecordingHapticDevice>();
    Haptics haptics(device);
    EXPECT_TRUE(haptics.isSupported());
    haptics.soft();
    haptics.medium();
    haptics.heavy();
    haptics.failure();
    haptics.vibrate(100);
    haptics.vibrate(0);
    haptics.vibrate(-5);
    haptics.pulse(HapticKind::Soft);
    // Eight calls give six pulses, because vibrations of length 0 and -5 are dropped. The typed
    // kinds bring fixed lengths, whether called by name or through pulse.
    const std::vector<HapticPulse> expected = {{HapticKind::Soft, 20},     {HapticKind::Medium, 40},
                                               {HapticKind::Heavy, 60},    {HapticKind::Failure, 300},
                                               {HapticKind::Vibrate, 100}, {HapticKind::Soft, 20}};
    EXPECT_EQ(device->take(), expected);
    EXPECT_TRUE(device->pulses().empty());
    EXPECT_EQ(hapticKindName(HapticKind::Failure), "failure");
    EXPECT_EQ(hapticKindName(HapticKind::Vibrate), "vibrate");
}

TEST(HapticsTest, WithoutTypedPulsesOnlyPlainVibrationsPlayAndWithoutADeviceNothingDoes) {
    // The false makes a device without typed pulses. heavy is then dropped, not replaced by a
    // plain vibration, and isSupported is false although vibrate still works.
    auto plain = std::make_shared<RecordingHapticDevice>(false);
    Haptics haptics(plain);
    EXPECT_FALSE(haptics.isSupported());
    haptics.heavy();
    haptics.vibrate(50);
    EXPECT_EQ(plain->take(), (std::vector<HapticPulse>{{HapticKind::Vibrate, 50}}));

    haptics.setDevice(nullptr);
    EXPECT_FALSE(haptics.isSupported());
    haptics.soft();
    haptics.vibrate(50);  // no device: a no-op, not a crash
    EXPECT_TRUE(plain->pulses().empty());
}

}  // namespace
