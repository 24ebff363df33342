#pragma once
// The press runner bot's judgement of the road ahead: which lane to take given what it sees.
// Lanes are read off the road itself, not off the screen: the runner's roads run straight along
// the world's z axis, so a lane is a world x and "ahead" is a world z further on. The camera may
// lean or frame the road off-centre (to show the band beside it) without moving a lane.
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

    static float laneOf(const VisibleObject& o) { return o.world.x; }
    // How far ahead of `from` along the road `o` stands.
    static float aheadOf(const VisibleObject& o, const VisibleObject& from) {
        return o.world.z - from.world.z;
    }
    // Half the width across the road of the object's mesh, in world units.
    static float halfWidthOf(const VisibleObject& o) { return (o.worldMax.x - o.worldMin.x) * 0.5f; }

    // The lane to steer to on the road: toward gates worth taking, cubes it can press and money,
    // away from cubes it cannot press, metal cubes and obstacles, and into the level end's obstacles.
    // `obstaclesHarmless` once the level end is reached: every obstacle there is meant to be run into.
    static float roadLane(const std::vector<VisibleObject>& seen, const VisibleObject& player,
                          bool obstaclesHarmless);
    // The lane for the cookie cutter over the planes at hand: as far right as they reach, where
    // stamps pay more; nullopt when no plane is in view.
    static std::optional<float> planeLane(const std::vector<VisibleObject>& seen);

    static constexpr float kLookahead = 13;  // depth ahead that the bot plans for
    static constexpr float kRoadHalfWidth = 3.0f;
    static constexpr float kPlaneRows = 2.5f;  // depth spanned by the plane under the cutter and the next
};

}  // namespace automation
