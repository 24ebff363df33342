#pragma once
// The press runner bot's judgement of the road ahead: which lane to take given what it sees.
// Lanes are sideways positions in world units measured from the camera's axis, worked out from
// where a thing appears and how large it looks, as a player judges it.
#include <optional>
#include <string>
#include <vector>

#include "automation/bots/Bot.h"

namespace automation {

class LanePlanner {
public:
    struct GateOffer {
        bool power = true;  // a Power gate, else a Length gate
        float amount = 0;
    };

    // "+5\nPower", "-2 Length": the sign and amount and the buff named; nullopt for other texts.
    static std::optional<GateOffer> parseGateLabel(const std::string& text);
    // How much a gate is worth taking; negative gates are worth avoiding.
    static float gateValue(const GateOffer& offer);

    // A cube label the player can press is shown green, one too strong for it red.
    static bool labelSaysPressable(engine::Color c) { return c.g > c.r; }

    // An obstacle of the level end: it shows its hit points.
    static bool isLevelEndObstacle(const VisibleObject& o);

    static float laneOf(const VisibleObject& o, float screenWidth);
    // Half the width of the object's mesh on the screen, in world units.
    static float halfWidthOf(const VisibleObject& o);

    // The lane to steer to on the road: toward gates worth taking, cubes it can press and money,
    // away from cubes it cannot press, metal cubes and obstacles, and into the level end's obstacles.
    // `obstaclesHarmless` once the level end is reached: every obstacle there is meant to be run into.
    static float roadLane(const std::vector<VisibleObject>& seen, const VisibleObject& player, float screenWidth,
                          bool obstaclesHarmless);
    // The lane for the cookie cutter over the planes at hand: as far right as they reach, where
    // stamps pay more; nullopt when no plane is in view.
    static std::optional<float> planeLane(const std::vector<VisibleObject>& seen, float screenWidth);

    static constexpr float kLookahead = 13;  // depth ahead that the bot plans for
    static constexpr float kRoadHalfWidth = 3.0f;
    static constexpr float kPlaneRows = 2.5f;  // depth spanned by the plane under the cutter and the next
};

}  // namespace automation
