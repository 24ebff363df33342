/*
 * Checks the helper kit against a running scene: haptic pulses, scale animations and membership
 * tests. Pulses are read back from a recording device, and time passes only when a test runs
 * frames, so the number of pulses or the size of an object at a given moment is exact.
 */
#include "engine/core/SceneObject.h"
#include "game/core/Zorvik.h"
#include "tests/game/core/GameRig.h"

namespace {

using ZorvikSDK::Zorvik;

struct Kit : gametest::GameRig {
    // Taking the pulses empties the device's record, so each call returns only those since the
    // last one. Plain vibrations carry their length in the text, as in "vibrate50"; typed pulses
    // give just the kind.
    std::vector<std::string> pulses() {
        std::vector<std::string> out;
        for (auto& p : haptics->take()) {
            std::string kind(engine::hapticKindName(p.kind));
            out.push_back(kind + (kind == "vibrate" ? std::to_string(p.ms) : ""));
        }
        return out;
    }
    void fireAll() {
        Zorvik::VibrateSoft();
        Zorvik::VibrateMedium();
        Zorvik::VibrateHard();
        Zorvik::VibrateThreeTimes();
    }
};

TEST_F(Kit, PulsesFollowTheVibrationSetting) {
    startLevel();
    fireAll();
    EXPECT_EQ(pulses(), (std::vector<std::string>{"soft", "medium", "heavy", "failure"}));
    // The setting is matched exactly: even "enabled" in lower case keeps the device silent.
    for (const char* setting : {"Disabled", "", "enabled"}) {
        store->setString("Vibration", setting);
        fireAll();
        // The repeating routine has to respect the setting too. It is stopped again within the
        // pass so that it cannot run on into the next one.
        Zorvik::VibrationPerSecond(true, Zorvik::VibrationState::Hard);
        seconds(2);
        Zorvik::VibrationPerSecond(false, Zorvik::VibrationState::Hard);
        EXPECT_TRUE(pulses().empty()) << setting;
    }
}

TEST_F(Kit, WithoutTypedPulsesPlainVibrationsPlay) {
    // Chosen before the level starts, so the five calls below fall back to five plain vibrations
    // told apart only by length.
    options.typedHaptics = false;
    startLevel();
    fireAll();
    Zorvik::VibrateAType(engine::HapticKind::Heavy);
    EXPECT_EQ(pulses(), (std::vector<std::string>{"vibrate50", "vibrate100", "vibrate100", "vibrate100",
                                                  "vibrate400"}));
}

TEST_F(Kit, RepeatingVibrationPulsesOncePerSecondAndIsReplaced) {
    startLevel();
    Zorvik::VibrationPerSecond(true, Zorvik::VibrationState::Hard);
    EXPECT_EQ(pulses(), (std::vector<std::string>{"heavy"}));  // the first pulse without a wait
    // The extra 0.05 seconds puts the run safely past the second mark: pulses fall at one and two
    // seconds, and the immediate one was already taken.
    seconds(2.05);
    EXPECT_EQ(pulses(), (std::vector<std::string>{"heavy", "heavy"}));
    // Starting again while Hard still runs must replace it; a leftover routine would show up as
    // "heavy" in the next list.
    Zorvik::VibrationPerSecond(true, Zorvik::VibrationState::Soft);
    seconds(1.05);
    EXPECT_EQ(pulses(), (std::vector<std::string>{"soft", "soft"}));  // one routine only
    Zorvik::VibrationPerSecond(false, Zorvik::VibrationState::Soft);
    seconds(3);
    EXPECT_TRUE(pulses().empty());
    // A routine that ended with its scene counts as none.
    Zorvik::VibrationPerSecond(true, Zorvik::VibrationState::Medium);
    startLevel("Level 2");
    // Throws away the pulses of the routine that ended with the old scene, so the two below can
    // only come from the new start.
    pulses();
    Zorvik::VibrationPerSecond(true, Zorvik::VibrationState::Medium);
    seconds(1.05);
    EXPECT_EQ(pulses(), (std::vector<std::string>{"medium", "medium"}));
    Zorvik::VibrationPerSecond(false, Zorvik::VibrationState::Soft);
}

TEST_F(Kit, ScaleToZeroHidesOrDestroys) {
    startLevel();
    auto* keep = rt.activeScene().createObject("Keep");
    auto* gone = rt.activeScene().createObject("Gone");
    Zorvik::ObjectScaleToZero(*keep, 0.4f, false, false);
    Zorvik::ObjectScaleToZero(*gone, 0.4f, true, true);
    // Half a second outlasts the 0.4 second animation, so both objects have reached their end
    // state.
    seconds(0.5);
    EXPECT_FALSE(keep->activeSelf());
    // The scale stops at 0.001 instead of zero, and the hidden object can be switched on again
    // afterwards.
    EXPECT_NEAR(keep->localScale().x, 0.001f, 1e-6f);
    keep->setActive(true);
    EXPECT_TRUE(keep->activeInHierarchy());
    // Looked up by path because the pointer to a destroyed object must not be used.
    EXPECT_EQ(rt.activeScene().findPath("Gone"), nullptr);
    EXPECT_TRUE(logged("Object Gone is destroyed using ObjectScaleToZero()"));
}

TEST_F(Kit, BounceGoesUpAndBackToTheStartScale) {
    startLevel();
    auto* o = rt.activeScene().createObject("Bouncer");
    o->setLocalScale({5, 5, 5});
    Zorvik::ObjectBounce(*o, {1, 1, 1}, 1.0f, 1.5f);
    // The start scale passed in replaces the object's own 5 at once, before any frame runs.
    EXPECT_EQ(o->localScale(), engine::Vec3(1, 1, 1));
    float peak = 0;
    // Seventy frames are about 1.17 seconds. The peak is sampled on each of them, since the object
    // is back at its start scale by the end.
    for (int i = 0; i < 70; ++i) {
        rt.frame();
        peak = std::max(peak, o->localScale().x);
    }
    EXPECT_NEAR(peak, 1.5f, 0.01f);
    EXPECT_NEAR(o->localScale().x, 1.0f, 1e-4f);
}

TEST(KitCollections, MembershipTests) {
    std::vector<engine::Vec3> points{{1, 2, 3}, {4, 5, 6}};
    // Points match within a small tolerance: a difference of about 0.000001 still counts as the
    // same point, 0.0001 does not.
    EXPECT_TRUE(Zorvik::Vector3Contains(points, {4, 5, 6.000001f}));
    EXPECT_FALSE(Zorvik::Vector3Contains(points, {4, 5, 6.0001f}));
    EXPECT_EQ(Zorvik::Vector2Contains(points, {1, 2, 3}), Zorvik::Vector3Contains(points, {1, 2, 3}));
    EXPECT_TRUE(Zorvik::Contains(std::vector<int>{1, 2, 3}, 2));
    EXPECT_FALSE(Zorvik::Contains(std::vector<std::string>{"a"}, std::string("b")));
}

}  // namespace
