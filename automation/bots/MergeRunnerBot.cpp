#include "automation/bots/MergeRunnerBot.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace automation {

namespace {

constexpr int kRunnerDragFrames = 8;     // frames the finger takes from an object to its place
constexpr int kRunnerSettleFrames = 12;  // a settle or merge takes 0.1 s; then the board is looked at again
constexpr int kRunnerTapFrames = 30;     // after a tap on a button, for the panel to answer
constexpr int kRunnerIdleFrames = 12;
constexpr int kLastVersion = 6;  // labels count versions from 1; the last one never merges

float screenDistance2(engine::Vec2 a, engine::Vec2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

bool near(const VisibleObject& a, const VisibleObject& b) {
    const float r = 0.5f * a.unitPixels;
    return screenDistance2(a.screen, b.screen) < r * r;
}

bool isBuyObjectLabel(const std::string& label) {
    return (label.find("weapon") != std::string::npos || label.find("metal") != std::string::npos) &&
           label.find_first_of("0123456789") != std::string::npos;
}

bool isRunLabel(const std::string& label) {
    return label == "run";
}

bool isTryAgainLabel(const std::string& label) {
    return label.find("again") != std::string::npos;
}

}  // namespace

MergeRunnerBot::Board MergeRunnerBot::read(const std::vector<VisibleObject>& seen) {
    Board board;
    auto any = [&](const char* tag, const VisibleObject& o) {
        return std::any_of(seen.begin(), seen.end(),
                           [&](const VisibleObject& t) { return t.tag == tag && near(o, t); });
    };
    for (const VisibleObject& o : seen) {
        if (o.tag == "Holder" && !any("Tile", o)) board.equipHolders.push_back(o.screen);
        if (o.tag != "ObjectType1" && o.tag != "ObjectType2") continue;
        Piece p{o.screen, o.tag == "ObjectType1", std::atoi(o.label.c_str()), any("CellLight", o)};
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
    if (pendingUp_) {
        input.up();
        pendingUp_ = false;
        return;
    }
    if (drag_) return continueDrag(input);
    if (waitFrames_ > 0 && --waitFrames_ > 0) return;
    if (view.panelIsA("GamePlayPanel")) {
        if (std::exchange(menusTouched_, false)) return input.up();
        const std::vector<VisibleButton> shown = view.buttons();
        const bool onBoard = std::any_of(shown.begin(), shown.end(),
                                         [](const VisibleButton& b) { return isRunLabel(b.label); });
        if (onBoard) return playBoard(view, input);
        return runner_.step(view, input);
    }
    if (view.panelIsA("GameOverPanel") && tapButton(view, input, isTryAgainLabel)) return;
    runner_.step(view, input);
    menusTouched_ = true;
}

namespace {

// The price is the last number on a buy button.
float priceOf(const std::string& label) {
    const std::size_t end = label.find_last_of("0123456789");
    std::size_t start = label.find_last_not_of("0123456789.,", end);
    start = start == std::string::npos ? 0 : start + 1;
    return std::strtof(label.substr(start, end + 1 - start).c_str(), nullptr);
}

}  // namespace

// Of the buy buttons it can press, the cheapest: the two types are bought in turn.
bool MergeRunnerBot::buyCheapest(const BotView& view, BotInput& input) {
    const VisibleButton* best = nullptr;
    const std::vector<VisibleButton> shown = view.buttons();
    for (const VisibleButton& b : shown)
        if (b.interactable && isBuyObjectLabel(b.label) && (!best || priceOf(b.label) < priceOf(best->label)))
            best = &b;
    if (!best) return false;
    input.down(best->center);
    pendingUp_ = true;
    waitFrames_ = kRunnerTapFrames;
    return true;
}

void MergeRunnerBot::playBoard(const BotView& view, BotInput& input) {
    if (buyCheapest(view, input)) return;
    if (auto move = nextMove(read(view.sceneObjects()))) {
        drag_ = *move;
        dragFrame_ = 0;
        input.down(move->from);
        return;
    }
    if (!tapButton(view, input, isRunLabel)) waitFrames_ = kRunnerIdleFrames;
}

bool MergeRunnerBot::tapButton(const BotView& view, BotInput& input, bool (*wanted)(const std::string&)) {
    for (const VisibleButton& b : view.buttons()) {
        if (!b.interactable || !wanted(b.label)) continue;
        input.down(b.center);
        pendingUp_ = true;
        waitFrames_ = kRunnerTapFrames;
        return true;
    }
    return false;
}

void MergeRunnerBot::continueDrag(BotInput& input) {
    if (++dragFrame_ <= kRunnerDragFrames) {
        float t = static_cast<float>(dragFrame_) / kRunnerDragFrames;
        input.move({drag_->from.x + (drag_->to.x - drag_->from.x) * t,
                    drag_->from.y + (drag_->to.y - drag_->from.y) * t});
        return;
    }
    input.up();
    drag_.reset();
    waitFrames_ = kRunnerSettleFrames;
}

}  // namespace automation
