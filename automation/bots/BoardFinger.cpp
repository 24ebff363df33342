/*
 * Spreads a tap or drag over frames: `tap` and `drag` only press the finger down, and later calls
 * to `busy` move it, lift it and count down the wait.
 */
#include "automation/bots/BoardFinger.h"

namespace automation {

bool BoardFinger::busy(BotInput& input) {
    if (pendingUp_) {
        input.up();
        pendingUp_ = false;
        return true;
    }
    if (drag_) {
        continueDrag(input);
        return true;
    }
    // The call that brings the count to zero already returns false, so a wait of 12 gives 11 busy
    // frames.
    return waitFrames_ > 0 && --waitFrames_ > 0;
}

bool BoardFinger::tapButton(const BotView& view, BotInput& input, bool (*wanted)(const std::string&)) {
    for (const VisibleButton& b : view.buttons()) {
        if (!b.interactable || !wanted(b.label)) continue;
        tap(b.center, input);
        return true;
    }
    return false;
}

void BoardFinger::tap(engine::Vec2 at, BotInput& input) {
    input.down(at);
    pendingUp_ = true;
    waitFrames_ = kTapFrames;
}

void BoardFinger::drag(engine::Vec2 from, engine::Vec2 to, BotInput& input) {
    drag_ = Drag{from, to};
    dragFrame_ = 0;
    input.down(from);
}

void BoardFinger::continueDrag(BotInput& input) {
    if (++dragFrame_ <= kDragFrames) {
        // Calls 1 to 8 advance by eighths, so t reaches 1 exactly on the target; the ninth call
        // lifts there.
        float t = static_cast<float>(dragFrame_) / kDragFrames;
        input.move({drag_->from.x + (drag_->to.x - drag_->from.x) * t,
                    drag_->from.y + (drag_->to.y - drag_->from.y) * t});
        return;
    }
    input.up();
    drag_.reset();
    waitFrames_ = kSettleFrames;
}

float BoardFinger::distance2(engine::Vec2 a, engine::Vec2 b) {
    float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}

}  // namespace automation
