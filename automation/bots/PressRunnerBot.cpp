#include "automation/bots/PressRunnerBot.h"

#include <algorithm>
#include <cmath>

#include "automation/bots/LanePlanner.h"

namespace automation {

namespace {

constexpr float kFingerHeight = 0.3f;  // of the screen, clear of the gameplay panel's buttons
constexpr float kMaxStepPixels = 30;   // finger travel per frame
constexpr float kPixelsPerUnit = 100;  // finger pixels per unit the machine slides
constexpr int kBankingFrames = 90;     // the level's money reaches the bank before shopping

const VisibleObject* find(const std::vector<VisibleObject>& seen, const char* tag) {
    for (const VisibleObject& o : seen)
        if (o.tag == tag) return &o;
    return nullptr;
}

}  // namespace

bool PressRunnerBot::isUpgradeLabel(const std::string& label) {
    bool named = label.find("press") != std::string::npos || label.find("power") != std::string::npos ||
                 label.find("upgrade") != std::string::npos;
    bool priced = label.find_first_of("0123456789") != std::string::npos;
    return named && priced && !TapThroughBot::movesPlayOn(label);
}

void PressRunnerBot::step(const BotView& view, BotInput& input) {
    if (pendingUp_) {
        input.up();
        pendingUp_ = false;
        return;
    }
    if (view.panelIsA("GamePlayPanel")) {
        completedFrames_ = 0;
        bought_ = false;
        play(view, input);
        return;
    }
    lift(input);
    levelEnd_ = false;
    plan_.reset();
    if (view.panelIsA("LevelCompletedPanel") && shop(view, input)) return;
    if (!view.panelIsA("LevelCompletedPanel")) completedFrames_ = 0;
    menus_.step(view, input);
}

bool PressRunnerBot::shop(const BotView& view, BotInput& input) {
    if (++completedFrames_ < kBankingFrames) return true;
    if (bought_) return false;
    for (const VisibleButton& b : view.buttons()) {
        if (!b.interactable || !isUpgradeLabel(b.label)) continue;
        input.down(b.center);
        pendingUp_ = true;
        bought_ = true;
        completedFrames_ = kBankingFrames / 2;  // let the panel show the purchase before moving on
        return true;
    }
    bought_ = true;
    return false;
}

void PressRunnerBot::play(const BotView& view, BotInput& input) {
    if (plan_ && framesToLook_-- > 0) {
        steer(view, input);
        return;
    }
    framesToLook_ = kLookEveryFrames - 1;
    plan_.reset();
    std::vector<VisibleObject> seen = view.sceneObjects();
    const VisibleObject* player = find(seen, "Player");
    for (const VisibleObject& o : seen)
        if (LanePlanner::isLevelEndObstacle(o)) levelEnd_ = true;
    if (player) {
        plan_ = Plan{LanePlanner::laneOf(*player), LanePlanner::roadLane(seen, *player, levelEnd_)};
        steer(view, input);
        return;
    }
    // The machine is hidden while the cookie cutter runs: the bot steers the cutter it sees
    // toward where the planes at hand reach farthest right.
    const VisibleObject* cutter = find(seen, "Cutter");
    std::optional<float> target = LanePlanner::planeLane(seen);
    if (!cutter || !target) return;
    plan_ = Plan{LanePlanner::laneOf(*cutter), *target};
    steer(view, input);
}

// Slides the finger toward the plan's target, a step at most; the plan follows the finger.
void PressRunnerBot::steer(const BotView& view, BotInput& input) {
    engine::Vec2 screen = view.screenSize();
    if (!held_) {
        fingerX_ = screen.x * 0.5f;
        input.down({fingerX_, screen.y * kFingerHeight});
        held_ = true;
        return;
    }
    float dx = std::clamp((plan_->target - plan_->current) * kPixelsPerUnit, -kMaxStepPixels, kMaxStepPixels);
    if (std::fabs(dx) < 1) return;
    float next = fingerX_ + dx;
    if (next < screen.x * 0.1f || next > screen.x * 0.9f) {
        lift(input);  // out of room on the glass: lift and put the finger down again in the middle
        return;
    }
    input.move({next, screen.y * kFingerHeight});
    fingerX_ = next;
    plan_->current += dx / kPixelsPerUnit;
}

void PressRunnerBot::lift(BotInput& input) {
    if (!held_) return;
    input.up();
    held_ = false;
}

}  // namespace automation
