#pragma once
// The press runner's arithmetic, kept apart from the components so every rule is one place:
// the player's power, knockback distance, the press table, the squash segment count, gate labels
// and growth, the machine tier scan and the length pieces.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/runner/GateBuffType.h"

namespace game::RunnerRules {

// The player's power: the gate amounts of this level plus both upgrade levels plus one, kept
// within 1..999. The upgrade part is a whole number added to the float level part.
float playerPower(float powerInLevel, int pressLevel, int powerLevel);
// The power a level starts with (what cube labels are coloured against), unclamped.
int startPower(int pressLevel, int powerLevel);

// Knockback: the force is capped at 25; the share of the path to lose never takes the follower
// below the start of the path.
constexpr float kMaxKnockbackForce = 25;
float cappedKnockbackForce(float force);
float knockbackLoss(float force, float positionPercentage);

// A cube whose power exceeds the player's by no more than this can be pressed.
constexpr float kPressableMargin = 10;
bool canPress(float cubePower, float playerPower);
// The share of a pressable cube that is squashed: the ratio of the powers within 0..1.
float pressPercentage(float playerPower, float cubePower);

// How a pressed object leaves the machine, by the press percentage.
struct PressExit {
    float distanceFactor;  // the object slides out by percentage × this
    bool smoke;
    bool thrown;  // falls aside under gravity afterwards (not a full press)
    bool stopParticles;
    bool hideIndicator;  // the refusal indicator goes off (only the smallest presses)
};
// Empty for a percentage of 0 or less: nothing moves then.
std::optional<PressExit> pressExit(float percentage);

// Segments squashed by a press: the smallest whole number not below percentage × 10, within 0..10.
constexpr int kSegments = 10;
int squashedSegments(float percentage);

// Gate labels: "+5\nPower", "-2.50\nLength", "+0\nFire Rate".
std::string gateBuffName(std::string_view codeName);
std::string gateLabel(float amount, GateBuffType type);
// The amount after growing with the saved level: one step per `levelsPerStep` levels.
float grownGateAmount(float amount, int savedLevel, int levelsPerStep, float multiplier);

// The tier for an upgrade level: the last entry whose start level is at most `level`, or empty.
std::optional<int> findTier(const std::vector<int>& startLevels, int level);

// The machine's length pieces for a length count c.
constexpr float kStretchPerCount = 0.02f;
constexpr float kEndPieceShiftPerCount = 0.012f;
inline float stretchScale(float count) {
    return 1 + kStretchPerCount * count;
}
inline float endPieceShift(float count) {
    return kEndPieceShiftPerCount * count;
}

// Integers carried by the player's events: truncation toward zero.
int truncated(float value);

}  // namespace game::RunnerRules
