/*
 * Converts the clicker's board between slot numbers, world positions and the two saved texts. The
 * writers list balls and free slots in their stored order, and parse reads both texts back, balls
 * first, because a free slot counts only if no accepted ball holds it. After parse, balls and free
 * slots together cover each of the ten slots exactly once, whatever the texts held.
 */
#include "game/clicker/ClickerBoard.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <set>
#include <string_view>

namespace game {

namespace {

constexpr float kFirstSlotX = -2.0f;
constexpr float kSlotSpacing = 0.5f;
constexpr float kSlotHeight = 0.5f;

// The whole text must be a number: "3" gives 3, while "", "3x" and a value too large for int give
// nullopt.
std::optional<int> number(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// The views point into the caller's text, which must outlive them. "1,,2" yields an empty middle
// part, but a trailing separator adds none.
std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (!text.empty()) {
        std::size_t at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) break;
        text.remove_prefix(at + 1);
    }
    return parts;
}

bool validSlot(int slot) {
    return slot >= 0 && slot < ClickerBoard::kSlotCount;
}

// Counts down so that the lowest free slot ends at the back, where it is taken first: with 0 and 3
// held, the result is 9,8,7,6,5,4,2,1.
std::vector<int> complement(const std::set<int>& held) {
    std::vector<int> free;
    for (int slot = ClickerBoard::kSlotCount - 1; slot >= 0; --slot)
        if (!held.contains(slot)) free.push_back(slot);
    return free;
}

}  // namespace

ClickerBoard ClickerBoard::empty() {
    ClickerBoard b;
    b.freeSlots = complement({});
    return b;
}

engine::Vec3 ClickerBoard::slotPosition(int slot) {
    return {kFirstSlotX + kSlotSpacing * static_cast<float>(slot), kSlotHeight, 0};
}

// Looks at x alone. For x = -0.5 the steps are 1.5 / 0.5 = 3, so slot 3; x = -0.3 gives 3.4, too
// far from a whole step, so nullopt.
std::optional<int> ClickerBoard::slotAt(engine::Vec3 position) {
    const float steps = (position.x - kFirstSlotX) / kSlotSpacing;
    const int slot = static_cast<int>(std::lround(steps));
    if (!validSlot(slot) || std::fabs(steps - static_cast<float>(slot)) > 1e-3f) return std::nullopt;
    return slot;
}

std::string ClickerBoard::ballsText() const {
    std::string out;
    for (const Ball& b : balls) {
        if (!out.empty()) out += ',';
        out += std::to_string(b.slot) + ':' + std::to_string(b.level);
    }
    return out;
}

std::string ClickerBoard::freeSlotsText() const {
    std::string out;
    for (int slot : freeSlots) {
        if (!out.empty()) out += ',';
        out += std::to_string(slot);
    }
    return out;
}

ClickerBoard ClickerBoard::parse(const std::string& ballsText, const std::string& freeSlotsText,
                                 std::vector<std::string>& errors) {
    ClickerBoard board;
    std::set<int> held;
    for (std::string_view entry : split(ballsText, ',')) {
        auto colon = entry.find(':');
        auto slot = number(entry.substr(0, colon));
        auto level = colon == std::string_view::npos ? std::nullopt : number(entry.substr(colon + 1));
        if (!slot || !level || !validSlot(*slot) || *level < 0 || *level >= kLevelCount ||
            held.contains(*slot)) {
            errors.push_back("saved ball '" + std::string(entry) + "' names no free slot 0-9 and level 0-4");
            continue;
        }
        // Only accepted balls claim a slot, so the first valid entry for a slot wins.
        held.insert(*slot);
        board.balls.push_back({*slot, *level});
    }
    // Balls were saved level by level; keep that order whatever the text held.
    std::stable_sort(board.balls.begin(), board.balls.end(),
                     [](const Ball& a, const Ball& b) { return a.level < b.level; });
    std::set<int> seen;
    for (std::string_view entry : split(freeSlotsText, ',')) {
        auto slot = number(entry);
        // Held and repeated slots are skipped without a message here; the order of the rest is
        // kept.
        if (slot && validSlot(*slot) && !held.contains(*slot) && seen.insert(*slot).second)
            board.freeSlots.push_back(*slot);
    }
    // The two sets share no slot, so their sizes add up to ten only if none is missing: two balls
    // need eight free slots. Two empty texts, as in a first game, are rebuilt silently.
    if (seen.size() + held.size() != static_cast<std::size_t>(kSlotCount)) {
        if (!freeSlotsText.empty() || !ballsText.empty())
            errors.push_back("saved free slots '" + freeSlotsText + "' do not match the balls; rebuilt");
        board.freeSlots = complement(held);
    }
    return board;
}

}  // namespace game
