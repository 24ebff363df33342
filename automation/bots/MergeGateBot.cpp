#include "automation/bots/MergeGateBot.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace automation {

namespace {

constexpr int kMaxVersion = 6;  // labels count versions from 1; the last one never merges

bool isGateBuyLabel(const std::string& label) {
    return label.find("gate") != std::string::npos && label.find_first_of("0123456789") != std::string::npos;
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
            return t.tag == "Tile" && BoardFinger::distance2(t.screen, h.screen) < near * near;
        });
    };
    std::vector<const VisibleObject*> inGame;
    for (const VisibleObject& o : seen)
        if (o.tag == "Holder" && !onTile(o)) inGame.push_back(&o);
    std::vector<bool> taken(inGame.size(), false);
    for (const VisibleObject& o : seen) {
        if (o.tag != "Gate") continue;
        // A finger takes a gate, or drops another on it, where the gate is seen, not at its foot.
        Gate g{o.drawnCenter, std::atoi(o.label.c_str()), false};
        // A gate stands on an in-game holder when it shows where that holder is.
        const float near = 0.5f * o.unitPixels;
        for (std::size_t i = 0; i < inGame.size(); ++i)
            if (BoardFinger::distance2(inGame[i]->screen, o.screen) < near * near) g.inGame = taken[i] = true;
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
    if (finger_.busy(input)) return;
    if (view.panelIsA("GamePlayPanel")) {
        // A touch that brought the gameplay panel may still be down: lift it before playing.
        if (std::exchange(menusTouched_, false)) return input.up();
        return play(view, input);
    }
    // The game-over panel's button reads "try again", a word the tap-through bot does not know.
    if (view.panelIsA("GameOverPanel") && finger_.tapButton(view, input, TapThroughBot::asksToTryAgain))
        return;
    menus_.step(view, input);
    menusTouched_ = true;
}

void MergeGateBot::play(const BotView& view, BotInput& input) {
    if (finger_.tapButton(view, input, isGateBuyLabel)) return;
    if (auto move = nextMove(read(view.sceneObjects()))) return finger_.drag(move->from, move->to, input);
    if (!finger_.tapButton(view, input, isStartLabel)) finger_.idle();
}

}  // namespace automation
