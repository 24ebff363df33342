// The runner's arithmetic, case by case.
#include <gtest/gtest.h>

#include "game/runner/RunnerRules.h"

namespace {

using namespace game::RunnerRules;
using game::GateBuffType;

// The result is the gate amount plus both upgrade levels plus one, held to 1 to 999. With 2.5 and
// no upgrades that is 3.5; -10 with a press level of 2 gives -7, raised to 1; 997 + 1 + 1 lands
// exactly on 999, while 998 + 1 + 1 = 1000 is cut back to it.
TEST(RunnerRules, PowerIsGateAmountsPlusUpgradesPlusOneWithinOneAnd999) {
    struct {
        float inLevel;
        int press, powerLevel;
        float power;
    } cases[] = {{0, 0, 0, 1},     {0, 1, 1, 3},     {2.5f, 0, 0, 3.5f}, {-10, 2, 0, 1},
                 {997, 1, 0, 999}, {998, 1, 0, 999}, {5000, 0, 0, 999},  {-0.5f, 0, 0, 1}};
    for (auto& c : cases)
        EXPECT_FLOAT_EQ(playerPower(c.inLevel, c.press, c.powerLevel), c.power)
            << c.inLevel << " + " << c.press << " + " << c.powerLevel;
}

// The loss is a hundredth of the force, at most 0.25, and never more than the distance already
// covered. Force 30 at 0.6 would lose 0.3 and is held to 0.25; at 0.1 it loses just 0.1, so the
// position ends at zero and not below it.
TEST(RunnerRules, KnockbackIsCappedAt25AndNeverGoesBehindTheStart) {
    struct {
        float force, position, loss;
    } cases[] = {{1.3f, 0.5f, 0.013f}, {1.3f, 0.01f, 0.01f}, {30, 0.6f, 0.25f},
                 {25, 0.6f, 0.25f},    {30, 0.1f, 0.1f},     {1.3f, 0, 0}};
    for (auto& c : cases)
        EXPECT_FLOAT_EQ(knockbackLoss(c.force, c.position), c.loss) << c.force << " at " << c.position;
}

// The limit is inclusive: a player of 3 presses 13 but not 13.5. The share pressed is player over
// cube, capped at 1, so 5 against 2 gives 1, and a cube of power 0 also counts as fully pressed.
TEST(RunnerRules, CubesUpToTenAboveThePlayerArePressedByTheRatioOfPowers) {
    struct {
        float cube, player;
        bool pressable;
        float percentage;
    } cases[] = {{13, 3, true, 3.0f / 13}, {13.5f, 3, false, 0}, {15, 5, true, 1.0f / 3},
                 {15.5f, 5, false, 0},     {2, 5, true, 1},      {0, 1, true, 1}};
    for (auto& c : cases) {
        EXPECT_EQ(canPress(c.cube, c.player), c.pressable) << c.cube << " vs " << c.player;
        // Refused cubes have no meaningful share, so their 0 in the table is a filler that goes
        // unchecked.
        if (c.pressable) {
            EXPECT_FLOAT_EQ(pressPercentage(c.player, c.cube), c.percentage) << c.cube;
        }
    }
}

// Segments are tenths of the percentage rounded up, so 0.23 squashes 3 and even 0.05 squashes 1. A
// full press leaves gently; a partial one smokes and is thrown, and the low ones (0.33 and under
// here) also travel farther and hide the indicator. At zero or below there is no exit at all.
TEST(RunnerRules, PressExitAndSegmentsFollowThePercentage) {
    struct {
        float p;
        bool moves;
        float factor;
        bool smoke, thrown, hides;
        int segments;
    } cases[] = {{1, true, 1.5f, false, false, false, 10},  {0.6f, true, 1.75f, true, true, false, 6},
                 {0.5f, true, 1.75f, true, true, false, 5}, {0.33f, true, 4, true, true, true, 4},
                 {0.23f, true, 4, true, true, true, 3},     {0.05f, true, 4, true, true, true, 1},
                 {0, false, 0, false, false, false, 0},     {-0.2f, false, 0, false, false, false, 0}};
    for (auto& c : cases) {
        auto exit = pressExit(c.p);
        // An ASSERT, because the checks below dereference the optional. The segment count comes
        // before the continue so that rows without an exit still test it.
        ASSERT_EQ(exit.has_value(), c.moves) << c.p;
        EXPECT_EQ(squashedSegments(c.p), c.segments) << c.p;
        if (!exit) continue;
        EXPECT_FLOAT_EQ(exit->distanceFactor, c.factor) << c.p;
        EXPECT_EQ(exit->smoke, c.smoke) << c.p;
        EXPECT_EQ(exit->thrown, c.thrown) << c.p;
        // The table has no column for this flag: it is expected to match smoke in each row.
        EXPECT_EQ(exit->stopParticles, c.smoke) << c.p;
        EXPECT_EQ(exit->hideIndicator, c.hides) << c.p;
    }
}

// Whole amounts print without decimals and fractional ones with two; zero takes a plus sign.
TEST(RunnerRules, GateLabelsShowSignAmountAndSpacedName) {
    struct {
        float amount;
        GateBuffType type;
        const char* text;
    } cases[] = {{5, GateBuffType::Power, "+5\nPower"},
                 {-3, GateBuffType::Length, "-3\nLength"},
                 {2.5f, GateBuffType::Range, "+2.50\nRange"},
                 {0, GateBuffType::FireRate, "+0\nFire Rate"},
                 {-2.5f, GateBuffType::Length, "-2.50\nLength"}};
    for (auto& c : cases) EXPECT_EQ(gateLabel(c.amount, c.type), c.text);
    EXPECT_EQ(gateBuffName("FireRate"), "Fire Rate");
    EXPECT_EQ(gateBuffName("Length"), "Length");
}

// Growth is amount * (1 + steps * multiplier), where steps is level / perStep in whole numbers.
// For 3 at level 9 with 4 per step and 1.5: 9 / 4 = 2 steps, 3 * (1 + 3) = 12. Negative amounts
// grow more negative, and a perStep of 0 means no growth instead of a division by zero.
TEST(RunnerRules, GateAmountsGrowOneStepPerLevelsPerStep) {
    struct {
        float amount;
        int level, perStep;
        float multiplier, grown;
    } cases[] = {{2, 1, 4, 1, 2}, {2, 3, 4, 1, 2},     {2, 4, 4, 1, 4},   {2, 7, 4, 1, 4},
                 {2, 8, 4, 1, 6}, {3, 9, 4, 1.5f, 12}, {-2, 8, 4, 1, -6}, {2, 8, 0, 1, 2}};
    for (auto& c : cases)
        EXPECT_FLOAT_EQ(grownGateAmount(c.amount, c.level, c.perStep, c.multiplier), c.grown)
            << c.amount << " at level " << c.level;
}

// The result is an index into the list, not a level: 7 lies between 5 and 10, so it gives index 1.
// A level below the first start, or an empty list, gives no tier.
TEST(RunnerRules, TheTierIsTheLastWhoseStartLevelIsReached) {
    const std::vector<int> tiers{1, 5, 10};
    EXPECT_EQ(findTier(tiers, 7), 1);
    EXPECT_EQ(findTier(tiers, 5), 1);
    EXPECT_EQ(findTier(tiers, 12), 2);
    EXPECT_EQ(findTier(tiers, 1), 0);
    EXPECT_EQ(findTier(tiers, 0), std::nullopt);
    EXPECT_EQ(findTier({}, 3), std::nullopt);
    EXPECT_FLOAT_EQ(stretchScale(6), 1.12f);
    EXPECT_FLOAT_EQ(endPieceShift(6), 0.072f);
}

TEST(RunnerRules, EventIntegersTruncateTowardZero) {
    EXPECT_EQ(truncated(-2.5f), -2);
    EXPECT_EQ(truncated(2.9f), 2);
    // Converting a float beyond the int range is undefined in C++, so the value is limited first.
    // 2147483520 is the largest float below 2^31.
    EXPECT_EQ(truncated(1e12f), 2147483520);
}

}  // namespace
