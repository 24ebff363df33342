#include "automation/bots/LanePlanner.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace automation {

namespace {

constexpr float kPlayerHalfWidth = 0.9f;

std::string lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// What touching one thing is worth, and whether the worth fades with distance from its centre
// (things to aim at) or holds over all of its width (things to miss).
struct Worth {
    float value = 0;
    float reach = 0;
    bool aim = true;
};

Worth worthOf(const VisibleObject& o, bool obstaclesHarmless) {
    float reach = LanePlanner::halfWidthOf(o) + kPlayerHalfWidth;
    if (o.tag == "Gate") {
        auto offer = LanePlanner::parseGateLabel(o.label);
        if (!offer) return {};
        float v = LanePlanner::gateValue(*offer);
        return {v, reach, v > 0};
    }
    if (o.tag == "Cube") {
        if (LanePlanner::labelSaysPressable(o.labelColor)) return {8, reach, true};
        return {-20, reach, false};
    }
    if (o.tag == "MetalCube") return {-20, reach, false};
    if (o.tag == "Obstacle") {
        // The level end's obstacles show their hit points and each one touched drains the power:
        // a row can't be missed, so the bot goes through it touching as few as it can.
        if (obstaclesHarmless || LanePlanner::isLevelEndObstacle(o)) return {-5, reach, false};
        return {-40, reach, false};
    }
    if (o.tag == "Collectable") return {3, reach, true};
    return {};
}

// Near things count more: the bot deals with the next row first.
float urgency(float ahead) {
    return 1.0f / (1.0f + ahead / 4.0f);
}

}  // namespace

std::optional<LanePlanner::GateOffer> LanePlanner::parseGateLabel(const std::string& text) {
    std::string t = lower(text);
    std::size_t start = t.find_first_of("+-0123456789");
    if (start == std::string::npos) return std::nullopt;
    char* end = nullptr;
    float amount = std::strtof(t.c_str() + start, &end);
    if (end == t.c_str() + start) return std::nullopt;
    bool power = t.find("power") != std::string::npos;
    bool length = t.find("length") != std::string::npos;
    if (power == length) return std::nullopt;
    return GateOffer{power, amount};
}

float LanePlanner::gateValue(const GateOffer& offer) {
    // Power lets the machine press bigger cubes and lasts at the level end; length is worth less.
    float weight = offer.power ? 2.0f : 1.2f;
    if (offer.amount >= 0) return 10 + offer.amount * weight;
    return -25 + offer.amount * weight;
}

bool LanePlanner::isLevelEndObstacle(const VisibleObject& o) {
    return o.tag == "Obstacle" && o.label.find_first_of("0123456789") != std::string::npos;
}

float LanePlanner::roadLane(const std::vector<VisibleObject>& seen, const VisibleObject& player,
                            bool obstaclesHarmless) {
    // What each thing ahead is worth and where it stands, worked out once for all lanes.
    struct Ahead {
        Worth worth;
        float lane, urgency;
    };
    std::vector<Ahead> ahead;
    for (const VisibleObject& o : seen) {
        float distance = aheadOf(o, player);
        if (distance < 0.3f || distance > kLookahead) continue;
        Worth w = worthOf(o, obstaclesHarmless);
        if (w.value != 0) ahead.push_back({w, laneOf(o), urgency(distance)});
    }
    float here = laneOf(player);
    float best = here, bestScore = -1e9f;
    for (float lane = -kRoadHalfWidth; lane <= kRoadHalfWidth + 1e-3f; lane += 0.1f) {
        // A slight pull to stay put keeps the machine from wandering between equal lanes.
        float score = -0.3f * std::fabs(lane - here);
        for (const Ahead& a : ahead) {
            float off = std::fabs(lane - a.lane);
            const Worth& w = a.worth;
            float touch = w.aim ? std::max(0.0f, 1 - off / w.reach) : (off < w.reach + 0.25f ? 1.0f : 0.0f);
            score += w.value * touch * a.urgency;
        }
        if (score > bestScore) bestScore = score, best = lane;
    }
    return best;
}

std::optional<float> LanePlanner::planeLane(const std::vector<VisibleObject>& seen) {
    // The nearest plane in view lies under the cutter; the one after it comes next. Stay where
    // both are still under the cutter, as far right as they reach.
    float nearest = 1e9f;
    for (const VisibleObject& o : seen)
        if (o.tag == "Plane") nearest = std::min(nearest, o.world.z);
    if (nearest == 1e9f) return std::nullopt;
    float lane = 1e9f;
    for (const VisibleObject& o : seen)
        if (o.tag == "Plane" && o.world.z <= nearest + kPlaneRows)
            lane = std::min(lane, laneOf(o) + std::clamp(halfWidthOf(o) - 0.3f, 0.0f, 1.85f));
    return lane;
}

}  // namespace automation
