/*
 * Computes the runner's numbers and labels from the arguments alone, keeping no state. Components
 * share these functions so that a cube's colour, its squashing and its way out of the machine
 * follow the same limits.
 */
#include "game/runner/RunnerRules.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "game/core/Zorvik.h"

namespace game::RunnerRules {

int startPower(int pressLevel, int powerLevel) {
    return pressLevel + powerLevel + 1;
}

float playerPower(float powerInLevel, int pressLevel, int powerLevel) {
    return std::clamp(powerInLevel + static_cast<float>(startPower(pressLevel, powerLevel)), 1.0f, 999.0f);
}

float cappedKnockbackForce(float force) {
    return force >= kMaxKnockbackForce ? kMaxKnockbackForce : force;
}

float knockbackLoss(float force, float positionPercentage) {
    float share = cappedKnockbackForce(force) / 100;
    // The smaller share wins: a force of 40 is capped to 25 and gives 0.25, but a follower at 0.1
    // loses only 0.1.
    return share < positionPercentage ? share : positionPercentage;
}

bool canPress(float cubePower, float playerPower) {
    return cubePower - playerPower <= kPressableMargin;
}

float pressPercentage(float playerPower, float cubePower) {
    // A cube of power 0 or less is weaker than any player: pressed whole.
    if (cubePower <= 0) return 1;
    return std::clamp(playerPower / cubePower, 0.0f, 1.0f);
}

std::optional<PressExit> pressExit(float percentage) {
    if (percentage <= 0) return std::nullopt;
    // The rows are tested from the full press downward, so 1 must be caught before the 0.5 test,
    // which it would also pass.
    if (percentage == 1) return PressExit{1.5f, false, false, false, false};
    if (percentage >= 0.5f) return PressExit{1.75f, true, true, true, false};
    return PressExit{4, true, true, true, true};
}

int squashedSegments(float percentage) {
    float n = percentage * kSegments;
    // Written as a negation so that NaN also gives 0 and never reaches the integer cast.
    if (!(n > 0)) return 0;
    return std::min(kSegments, static_cast<int>(std::ceil(n)));
}

std::string gateBuffName(std::string_view codeName) {
    std::string spaced;
    for (char c : codeName) {
        if (std::isupper(static_cast<unsigned char>(c))) spaced += ' ';
        spaced += c;
    }
    // Each capital got a space before it, so "FireRate" is " Fire Rate" here and loses the leading
    // one.
    spaced.erase(0, spaced.find_first_not_of(' '));
    return spaced;
}

std::string gateLabel(float amount, GateBuffType type) {
    std::string sign = amount >= 0 ? "+" : "";
    return sign + ZorvikSDK::Zorvik::ConvertNumberToString(amount, false) + "\n" +
           gateBuffName(gateBuffTypeName(type));
}

float grownGateAmount(float amount, int savedLevel, int levelsPerStep, float multiplier) {
    // Whole steps only: level 7 with 3 levels per step gives 2, so an amount of 5 with multiplier
    // 0.1 grows to 6. A step size of 0 means no growth.
    int steps = levelsPerStep == 0 ? 0 : savedLevel / levelsPerStep;
    return amount + amount * static_cast<float>(steps) * multiplier;
}

std::optional<int> findTier(const std::vector<int>& startLevels, int level) {
    // Scanning from the end finds the highest tier reached if the list ascends: for 0, 5, 10 and
    // level 7 the result is index 1.
    for (int i = static_cast<int>(startLevels.size()) - 1; i >= 0; --i)
        if (startLevels[static_cast<std::size_t>(i)] <= level) return i;
    return std::nullopt;
}

int truncated(float value) {
    if (!std::isfinite(value)) return 0;
    // The upper bound is the largest float below 2^31; casting anything larger to int would be
    // undefined.
    return static_cast<int>(std::clamp(std::trunc(value), -2147483648.0f, 2147483520.0f));
}

}  // namespace game::RunnerRules

namespace game {

std::string gateBuffTypeName(GateBuffType type) {
    switch (type) {
        case GateBuffType::Length:
            return "Length";
        case GateBuffType::Power:
            return "Power";
        case GateBuffType::Range:
            return "Range";
        case GateBuffType::FireRate:
            return "FireRate";
    }
    return "";
}

}  // namespace game
