/*
 * Plays by a touch cycle that step advances once per call: a press goes down, the following call
 * lifts it, and a cooldown passes before the view is searched again. Buttons come before the start
 * panel, and the first match in the view's order is pressed.
 */
#include "automation/bots/TapThroughBot.h"

#include <array>
#include <string_view>

namespace automation {

namespace {

// Frames between two touches, so panels can animate in before the next one.
constexpr int kCooldownFrames = 30;

}  // namespace

bool TapThroughBot::movesPlayOn(const std::string& label) {
    static constexpr std::array<std::string_view, 7> kWords = {"next",  "continue", "retry", "restart",
                                                               "claim", "play",     "tap"};
    for (std::string_view w : kWords)
        if (label.find(w) != std::string::npos) return true;
    return false;
}

bool TapThroughBot::asksToTryAgain(const std::string& label) {
    return label.find("again") != std::string::npos;
}

void TapThroughBot::step(const BotView& view, BotInput& input) {
    if (phase_ == Phase::Pressed) {
        input.up();
        phase_ = Phase::Cooling;
        cooldown_ = kCooldownFrames;
        return;
    }
    // The cooldown of 30 set on release runs out in the 30th call after it, and that same call
    // goes on to look for a new target.
    if (phase_ == Phase::Cooling && --cooldown_ > 0) return;
    phase_ = Phase::Idle;

    for (const VisibleButton& b : view.buttons()) {
        if (!b.interactable || !movesPlayOn(b.label)) continue;
        input.down(b.center);
        phase_ = Phase::Pressed;
        return;
    }
    // The start panel begins the level on a touch anywhere.
    if (view.panelIsA("StartPanel")) {
        engine::Vec2 s = view.screenSize();
        input.down({s.x * 0.5f, s.y * 0.4f});
        phase_ = Phase::Pressed;
    }
}

}  // namespace automation
