#include "automation/bots/IdleBot.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>

namespace automation {

namespace {

constexpr float kAnchorHeight = 0.3f;  // of the screen: inside the joystick's area
constexpr float kArrivedUnits = 0.3f;  // close enough to the spot
constexpr float kSlowUnits = 1.0f;     // nearer than this the finger deflects less
constexpr double kStallSeconds = 1.8;  // the ring's second and then some with no hand-over
constexpr float kPileUnits = 3.0f;     // a zone's pile stands this near its centre
// The piles lie toward the back of each zone, the collect zone's on the right and the site's on
// the left: the bot stands toward the front on the other side, clear of them.
const engine::Vec2 kCollectSpot{-1.1f, -0.7f};
const engine::Vec2 kSiteSpot{1.0f, -0.6f};

float screenDistance(engine::Vec2 a, engine::Vec2 b) {
    return (a - b).length();
}

bool isNeedLabel(const VisibleObject& o) {
    return o.tag == "Need";
}

}  // namespace

std::optional<IdleBot::Need> IdleBot::parseNeed(const std::string& label) {
    auto space = label.rfind(' ');
    if (space == std::string::npos || space == 0 || space + 1 == label.size()) return std::nullopt;
    std::string number = label.substr(space + 1);
    bool negative = number[0] == '-';
    if (negative) number.erase(0, 1);
    if (number.empty() ||
        !std::all_of(number.begin(), number.end(), [](unsigned char c) { return std::isdigit(c); }))
        return std::nullopt;
    int amount = std::stoi(number);
    return Need{label.substr(0, space), negative ? -amount : amount};
}

bool IdleBot::onBack(const VisibleObject& o, const VisibleObject& player) {
    if (o.tag != "Resource" || player.unitPixels <= 0) return false;
    float dx = (o.screen.x - player.screen.x) / player.unitPixels;
    float dy = (o.screen.y - player.screen.y) / player.unitPixels;
    // A taller stack reaches toward the camera that looks down on it.
    float depth = o.depth - player.depth;
    return std::fabs(dx) < 0.8f && dy > -0.3f && dy < 4.5f && depth > -3.0f && depth < 1.2f;
}

int IdleBot::carriedCount(const std::vector<VisibleObject>& seen, const VisibleObject& player) {
    return static_cast<int>(
        std::count_if(seen.begin(), seen.end(), [&](const VisibleObject& o) { return onBack(o, player); }));
}

int IdleBot::pileOf(const std::vector<VisibleObject>& seen, const VisibleObject& zone,
                    const VisibleObject& player) {
    int n = 0;
    for (const VisibleObject& o : seen)
        if (o.tag == "Resource" && !onBack(o, player) && zone.unitPixels > 0 &&
            screenDistance(o.screen, zone.screen) < kPileUnits * zone.unitPixels)
            ++n;
    return n;
}

void IdleBot::step(const BotView& view, BotInput& input) {
    if (view.panelIsA("GamePlayPanel")) {
        play(view, input);
        return;
    }
    lift(input);
    task_ = Task::Choose;
    deadWeight_ = 0;
    menus_.step(view, input);
}

void IdleBot::setTask(Task t, double now) {
    task_ = t;
    changedAt_ = now;
}

const VisibleObject* IdleBot::collectZoneFor(const std::vector<VisibleObject>& seen,
                                             const std::string& resource) const {
    for (const VisibleObject& o : seen)
        if (o.tag == "Zone" && o.label == resource) return &o;
    return nullptr;
}

// The site that shows a need for the resource nearest to the character's side of the map: the
// zone nearest to such a need label (the labels lie in front of their site).
const VisibleObject* IdleBot::siteFor(const std::vector<VisibleObject>& seen,
                                      const std::string& resource) const {
    // Collect zones are named after the resources the need labels ask for; the others are sites.
    auto isSite = [&](const VisibleObject& z) {
        if (z.tag != "Zone") return false;
        for (const VisibleObject& l : seen)
            if (isNeedLabel(l))
                if (auto need = parseNeed(l.label); need && need->resource == z.label) return false;
        return true;
    };
    const VisibleObject* best = nullptr;
    for (const VisibleObject& label : seen) {
        if (!isNeedLabel(label)) continue;
        auto need = parseNeed(label.label);
        if (!need || need->resource != resource || need->amount <= 0) continue;
        const VisibleObject* site = nullptr;
        for (const VisibleObject& z : seen) {
            if (!isSite(z)) continue;
            if (!site || screenDistance(z.screen, label.screen) < screenDistance(site->screen, label.screen))
                site = &z;
        }
        if (site && (!best || site->screen.y < best->screen.y)) best = site;
    }
    return best;
}

// The type whose zone has the most of what the sites still want waiting in its pile; between
// equals, the type the sites want most.
void IdleBot::choose(const std::vector<VisibleObject>& seen, const VisibleObject& player) {
    std::map<std::string, int> needs;
    for (const VisibleObject& o : seen)
        if (isNeedLabel(o))
            if (auto need = parseNeed(o.label); need && need->amount > 0)
                needs[need->resource] += need->amount;
    std::string best;
    int bestReady = -1;
    for (const auto& [resource, amount] : needs) {
        const VisibleObject* zone = collectZoneFor(seen, resource);
        if (!zone) continue;
        int ready = std::min(amount, pileOf(seen, *zone, player));
        if (ready > bestReady || (ready == bestReady && amount > needs[best]))
            best = resource, bestReady = ready;
    }
    carrying_ = best;
    wanted_ = best.empty() ? 0 : needs[best];
}

void IdleBot::play(const BotView& view, BotInput& input) {
    // Between looks the finger stays where it is, as a player's does between glances.
    if (framesToLook_-- > 0) return;
    framesToLook_ = kLookEveryFrames - 1;
    std::vector<VisibleObject> seen = view.sceneObjects();
    const VisibleObject* player = nullptr;
    for (const VisibleObject& o : seen)
        if (o.tag == "Player") player = &o;
    if (!player) {
        lift(input);
        return;
    }
    const double now = view.gameSeconds();
    const int carried = carriedCount(seen, *player);
    if (carried != lastCount_) changedAt_ = now;
    lastCount_ = carried;
    const int own = carried - deadWeight_;

    if (task_ == Task::Choose) {
        if (own > 0 && !carrying_.empty() && siteFor(seen, carrying_)) {
            setTask(Task::ToSite, now);
        } else {
            deadWeight_ = carried;  // whatever is still on the back, nobody wants
            choose(seen, *player);
            if (carrying_.empty()) {
                lift(input);
                return;
            }
            setTask(Task::ToCollect, now);
        }
    }
    const VisibleObject* zone = task_ == Task::ToCollect || task_ == Task::Collecting
                                    ? collectZoneFor(seen, carrying_)
                                    : siteFor(seen, carrying_);
    if (!zone) {
        setTask(Task::Choose, now);
        lift(input);
        return;
    }
    const engine::Vec2 offset =
        task_ == Task::ToCollect || task_ == Task::Collecting ? kCollectSpot : kSiteSpot;
    engine::Vec2 spot = zone->screen + offset * zone->unitPixels;
    switch (task_) {
        case Task::ToCollect:
        case Task::ToSite:
            if (walk(view, input, *player, spot))
                setTask(task_ == Task::ToCollect ? Task::Collecting : Task::Delivering, now);
            return;
        case Task::Collecting:
            if (own >= wanted_ || now - changedAt_ > kStallSeconds) setTask(Task::Choose, now);
            lift(input);
            return;
        case Task::Delivering:
            if (own <= 0 || now - changedAt_ > kStallSeconds) setTask(Task::Choose, now);
            lift(input);
            return;
        case Task::Choose:
            return;
    }
}

bool IdleBot::walk(const BotView& view, BotInput& input, const VisibleObject& player, engine::Vec2 spot) {
    engine::Vec2 screen = view.screenSize();
    engine::Vec2 to = spot - player.screen;
    float units = player.unitPixels > 0 ? to.length() / player.unitPixels : 0;
    if (units < kArrivedUnits) {
        lift(input);
        return true;
    }
    // The joystick counts full deflection at 0.15 of the smaller side of its area (the lower
    // 60 % of the screen); the finger goes a little past that unless the spot is near.
    float full = 0.15f * std::min(screen.x, 0.6f * screen.y);
    float reach = full * std::clamp(units / kSlowUnits, 0.25f, 1.2f);
    engine::Vec2 finger = anchor_ + to / to.length() * reach;
    if (!held_) {
        anchor_ = {screen.x * 0.5f, screen.y * kAnchorHeight};
        input.down(anchor_);
        held_ = true;
        return false;
    }
    input.move(finger);
    return false;
}

void IdleBot::lift(BotInput& input) {
    if (!held_) return;
    input.up();
    held_ = false;
}

}  // namespace automation
