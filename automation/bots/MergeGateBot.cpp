#include "automation/bots/MergeGateBot.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace automation {

namespace {

constexpr int kDragFrames = 8;     // frames the finger takes from a gate to its place
constexpr int kSettleFrames = 12;  // a settle or merge takes 0.1 s; then the board is looked at again
constexpr int kTapFrames = 30;     // after a tap on a button, for the panel to answer
constexpr int kIdleFrames = 12;    // with nothing to do, the next look comes a fifth of a second later
constexpr int kMaxVersion = 6;     // labels count versions from 1; the last one never merges

float distance2(engine::Vec2 a, engine::Vec2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

bool isBuyLabel(const std::string& label) {
    return label.find("gate") != std::string::npos && label.find_first_of("0123456789") != std::string::npos;
}

bool isRetryLabel(const std::string& label) {
    return label.find("again") != std::string::npos;
}

bool isStartLabel(const std::string& label) {
    return label.find("fight") != std::string::npos;
}

}  // namespace

MergeGateBot::Board MergeGateBot::read(const std::vector<VisibleObject>& seen) {
    Board board;
    // Holders seen where no tile of the merge area lies are the level's own.
    auto onTile = [&](const VisibleObject& h) {
        const float near = 0.5f * h.unitPixels;
        return std::any_of(seen.begin(), seen.end(), [&](const VisibleObject& t) {
            return t.tag == "Tile" && distance2(t.screen, h.screen) < near * near;
        });
    };
    std::vector<const VisibleObject*> inGame;
    for (const VisibleObject& o : seen)
        if (o.tag == "Holder" && !onTile(o)) inGame.push_back(&o);
    std::vector<bool> taken(inGame.size(), false);
    for (const VisibleObject& o : seen) {
        if (o.tag != "Gate") continue;
        Gate g{o.screen, std::atoi(o.label.c_str()), false};
        // A gate stands on an in-game holder when it shows where that holder is.
        const float near = 0.5f * o.unitPixels;
        for (std::size_t i = 0; i < inGame.size(); ++i)
            if (distance2(inGame[i]->screen, o.screen) < near * near) g.inGame = taken[i] = true;
        if (g.version > 0) board.gates.push_back(g);
    }
    for (std::size_t i = 0; i < inGame.size(); ++i)
        if (!taken[i]) board.emptyInGame.push_back(inGame[i]->screen);
    return board;
}

std::optional<MergeGateBot::Move> MergeGateBot::nextMove(const Board& board) {
    const Gate* best = nullptr;  // the highest merge-area gate
    for (const Gate& g : board.gates)
        if (!g.inGame && (!best || g.version > best->version)) best = &g;
    if (!best) return std::nullopt;
    if (!board.emptyInGame.empty()) return Move{best->at, board.emptyInGame.front()};
    // A merge-area gate on an in-game gate of its version raises that lane, lowest lane first.
    const Gate* lane = nullptr;
    const Gate* feed = nullptr;
    for (const Gate& g : board.gates) {
        if (!g.inGame || g.version >= kMaxVersion || (lane && lane->version <= g.version)) continue;
        for (const Gate& m : board.gates)
            if (!m.inGame && m.version == g.version) lane = &g, feed = &m;
    }
    if (lane) return Move{feed->at, lane->at};
    for (const Gate& a : board.gates)
        for (const Gate& b : board.gates)
            if (&a != &b && !a.inGame && !b.inGame && a.version == b.version && a.version < kMaxVersion)
                return Move{a.at, b.at};
    return std::nullopt;
}

void MergeGateBot::step(const BotView& view, BotInput& input) {
    if (pendingUp_) {
        input.up();
        pendingUp_ = false;
        return;
    }
    if (drag_) return continueDrag(input);
    if (waitFrames_ > 0 && --waitFrames_ > 0) return;
    if (view.panelIsA("GamePlayPanel")) {
        // A touch that brought the gameplay panel may still be down: lift it before playing.
        if (std::exchange(menusTouched_, false)) return input.up();
        return play(view, input);
    }
    // The game-over panel's button reads "try again", a word the tap-through bot does not know.
    if (view.panelIsA("GameOverPanel") && tapButton(view, input, isRetryLabel)) return;
    menus_.step(view, input);
    menusTouched_ = true;
}

void MergeGateBot::play(const BotView& view, BotInput& input) {
    if (tapButton(view, input, isBuyLabel)) return;
    if (auto move = nextMove(read(view.sceneObjects()))) return startDrag(*move, input);
    if (!tapButton(view, input, isStartLabel)) waitFrames_ = kIdleFrames;
}

bool MergeGateBot::tapButton(const BotView& view, BotInput& input, bool (*wanted)(const std::string&)) {
    for (const VisibleButton& b : view.buttons()) {
        if (!b.interactable || !wanted(b.label)) continue;
        input.down(b.center);
        pendingUp_ = true;
        waitFrames_ = kTapFrames;
        return true;
    }
    return false;
}

void MergeGateBot::startDrag(const Move& m, BotInput& input) {
    drag_ = m;
    dragFrame_ = 0;
    input.down(m.from);
}

void MergeGateBot::continueDrag(BotInput& input) {
    if (++dragFrame_ <= kDragFrames) {
        float t = static_cast<float>(dragFrame_) / kDragFrames;
        input.move({drag_->from.x + (drag_->to.x - drag_->from.x) * t,
                    drag_->from.y + (drag_->to.y - drag_->from.y) * t});
        return;
    }
    input.up();
    drag_.reset();
    waitFrames_ = kSettleFrames;
}

}  // namespace automation
