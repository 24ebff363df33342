#include "automation/bots/MergeRunnerBot.h"

#include <algorithm>
#include <utility>

#include "automation/bots/ClickerBot.h"

namespace automation {

namespace {

constexpr int kLastVersion = 6;  // labels count versions from 1; the last one never merges

// Two board things on the same cell: their origins within half a cell across the ground. Read in
// the world, not on the screen, so it holds however the camera frames the board.
bool near(const VisibleObject& a, const VisibleObject& b) {
    constexpr float kHalfCell = 0.5f;
    const float dx = a.world.x - b.world.x, dz = a.world.z - b.world.z;
    return dx * dx + dz * dz < kHalfCell * kHalfCell;
}

// Where the finger goes for a cell: above its ground point, at the middle of the holder's box.
// The board picks the holder under a lifted piece with rays cast down from it, which reach a box's
// top before its ground point; aimed at the ground point, a view from farther back slides that
// pick onto the cell in front.
engine::Vec2 cellAim(const VisibleObject& o) {
    constexpr float kLiftUnits = 0.4f;
    return {o.screen.x, o.screen.y + kLiftUnits * o.unitPixels};
}

bool isObjectBuyLabel(const std::string& label) {
    return (label.find("weapon") != std::string::npos || label.find("metal") != std::string::npos) &&
           label.find_first_of("0123456789") != std::string::npos;
}

bool isRunLabel(const std::string& label) {
    return label == "run";
}

}  // namespace

MergeRunnerBot::Board MergeRunnerBot::read(const std::vector<VisibleObject>& seen) {
    Board board;
    auto any = [&](const char* tag, const VisibleObject& o) {
        return std::any_of(seen.begin(), seen.end(),
                           [&](const VisibleObject& t) { return t.tag == tag && near(o, t); });
    };
    for (const VisibleObject& o : seen) {
        if (o.tag == "Holder" && !any("Tile", o)) board.equipHolders.push_back(cellAim(o));
        if (o.tag != "ObjectType1" && o.tag != "ObjectType2") continue;
        Piece p{cellAim(o), o.tag == "ObjectType1", std::atoi(o.label.c_str()), any("CellLight", o)};
        if (p.version > 0) board.pieces.push_back(p);
    }
    return board;
}

std::optional<MergeRunnerBot::Move> MergeRunnerBot::nextMove(const Board& board) {
    auto loose = [](const Piece& p, bool firstType) { return !p.equipped && p.firstType == firstType; };
    for (bool type : {true, false}) {
        const Piece* worn = nullptr;
        for (const Piece& p : board.pieces)
            if (p.equipped && p.firstType == type) worn = &p;
        // Feeding the equipped object raises the equipped level at once.
        if (worn && worn->version < kLastVersion)
            for (const Piece& p : board.pieces)
                if (loose(p, type) && p.version == worn->version) return Move{p.at, worn->at};
        const Piece* best = nullptr;
        for (const Piece& p : board.pieces)
            if (loose(p, type) && (!best || p.version > best->version)) best = &p;
        const int level = worn ? worn->version : 1;
        if (best && best->version > level && !board.equipHolders.empty())
            return Move{best->at, board.equipHolders.front()};
    }
    for (const Piece& a : board.pieces)
        for (const Piece& b : board.pieces)
            if (&a != &b && !a.equipped && !b.equipped && a.firstType == b.firstType &&
                a.version == b.version && a.version < kLastVersion)
                return Move{a.at, b.at};
    return std::nullopt;
}

void MergeRunnerBot::step(const BotView& view, BotInput& input) {
    if (finger_.busy(input)) return;
    if (view.panelIsA("GamePlayPanel")) {
        if (std::exchange(menusTouched_, false)) return input.up();
        const std::vector<VisibleButton> shown = view.buttons();
        const bool onBoard = std::any_of(shown.begin(), shown.end(),
                                         [](const VisibleButton& b) { return isRunLabel(b.label); });
        if (onBoard) return playBoard(view, input);
        return runner_.step(view, input);
    }
    if (view.panelIsA("GameOverPanel") && finger_.tapButton(view, input, TapThroughBot::asksToTryAgain))
        return;
    runner_.step(view, input);
    menusTouched_ = true;
}

namespace {

// The price is the last number on a buy button, read as the clicker's bot reads its buttons.
float priceOf(const std::string& label) {
    return ClickerBot::priceOf(label).value_or(0);
}

}  // namespace

// Of the buy buttons it can press, the cheapest: the two types are bought in turn.
bool MergeRunnerBot::buyCheapest(const BotView& view, BotInput& input) {
    const VisibleButton* best = nullptr;
    const std::vector<VisibleButton> shown = view.buttons();
    for (const VisibleButton& b : shown)
        if (b.interactable && isObjectBuyLabel(b.label) && (!best || priceOf(b.label) < priceOf(best->label)))
            best = &b;
    if (!best) return false;
    finger_.tap(best->center, input);
    return true;
}

void MergeRunnerBot::playBoard(const BotView& view, BotInput& input) {
    if (buyCheapest(view, input)) return;
    if (auto move = nextMove(read(view.sceneObjects()))) return finger_.drag(move->from, move->to, input);
    if (!finger_.tapButton(view, input, isRunLabel)) finger_.idle();
}

}  // namespace automation
