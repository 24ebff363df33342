/*
 * Plays one step per frame: a pending press is lifted first, then the play panel goes to `play`
 * and other panels to the tap-through bot. `play` reads the buttons on every 15th call and tries
 * merge, ball and play-area tap in that order; in between it taps the remembered `screen_`. Its
 * own presses go through `press`, which leaves the lift to the next `step`.
 */
#include "automation/bots/ClickerBot.h"

#include <array>
#include <cctype>
#include <charconv>
#include <map>

namespace automation {

namespace {

// A tap keeps the balls fast for two seconds; tapping a little more often than that leaves no
// slow gap, as a player tapping along would.
constexpr int kTapEveryFrames = 45;
// Saving up for a merge is worth it while a ball costs less than this share of it.
constexpr float kBallShareOfMerge = 1.0f / 3.0f;

bool has(const std::string& label, const char* word) {
    return label.find(word) != std::string::npos;
}

// The result points into `buttons`, so it is valid only while that vector lives.
const VisibleButton* findButton(const std::vector<VisibleButton>& buttons, const char* word) {
    for (const VisibleButton& b : buttons)
        if (has(b.label, word)) return &b;
    return nullptr;
}

}  // namespace

std::optional<float> ClickerBot::priceOf(const std::string& label) {
    std::size_t end = label.find_last_of("0123456789");
    if (end == std::string::npos) return std::nullopt;
    std::size_t start = end;
    // Walks back from the last digit over digits and dots, so "ball 12.5" gives 12.5 and text
    // after the number is ignored.
    while (start > 0 &&
           (std::isdigit(static_cast<unsigned char>(label[start - 1])) || label[start - 1] == '.'))
        --start;
    float value = 0;
    auto [ptr, ec] = std::from_chars(label.data() + start, label.data() + end + 1, value);
    if (ec != std::errc()) return std::nullopt;
    return value;
}

bool ClickerBot::pairOnBoard(const BotView& view) {
    static constexpr std::array<const char*, 4> kMergeable = {"one", "two", "three", "four"};
    std::map<std::string, int> counts;
    for (const VisibleObject& o : view.sceneObjects())
        if (o.tag == "Ball") ++counts[o.label];
    for (const char* word : kMergeable)
        if (counts[word] >= 2) return true;
    return false;
}

void ClickerBot::press(BotInput& input, engine::Vec2 at) {
    input.down(at);
    pendingUp_ = true;
}

void ClickerBot::step(const BotView& view, BotInput& input) {
    if (pendingUp_) {
        input.up();
        pendingUp_ = false;
        return;
    }
    ++framesSinceTap_;
    if (view.panelIsA("ClickerGamePlayPanel")) {
        play(view, input);
        return;
    }
    menus_.step(view, input);
}

void ClickerBot::play(const BotView& view, BotInput& input) {
    // Between looks the finger taps where it last saw the play area.
    if (framesToLook_-- > 0) {
        if (screen_ && framesSinceTap_ >= kTapEveryFrames) tap(input);
        return;
    }
    // This call is itself a look, so 14 more pass before the next.
    framesToLook_ = kLookEveryFrames - 1;
    const std::vector<VisibleButton> buttons = view.buttons();
    const VisibleButton* merge = findButton(buttons, "merge");
    const VisibleButton* ball = findButton(buttons, "ball");
    if (merge && merge->interactable) return press(input, merge->center);
    if (ball && ball->interactable) {
        auto ballPrice = priceOf(ball->label);
        auto mergePrice = merge ? priceOf(merge->label) : std::nullopt;
        // Reached only when merge can't be clicked. With merge at 30 and a pair on the board, a
        // ball at 12 is passed up and one at 9 bought; a price that can't be read also means buy.
        bool saveForMerge =
            ballPrice && mergePrice && *ballPrice >= *mergePrice * kBallShareOfMerge && pairOnBoard(view);
        if (!saveForMerge) return press(input, ball->center);
    }
    const VisibleButton* screen = findButton(buttons, "tap");
    // Emptied when no tap button shows, which stops the taps between looks.
    screen_ = screen ? std::optional(screen->center) : std::nullopt;
    if (screen_ && framesSinceTap_ >= kTapEveryFrames) tap(input);
}

// Callers check `screen_` first. Purchases skip this method, so they don't restart the tap count.
void ClickerBot::tap(BotInput& input) {
    framesSinceTap_ = 0;
    press(input, *screen_);
}

}  // namespace automation
