#pragma once
// The primary pointer, typed text, two joystick axes. The app, tests, automation and bots queue
// raw events between frames; the frame loop applies them at its input step, so every consumer
// sees one consistent state per frame.
#include <string>
#include <vector>

#include "engine/math/Vec.h"

namespace engine {

class Input {
  public:
    // What game code reads during a frame.
    bool pointerDown() const { return down_; }  // went down this frame
    bool pointerHeld() const { return held_; }
    bool pointerUp() const { return up_; }                   // went up this frame
    Vec2 pointerPosition() const { return position_; }       // pixels, origin bottom left, y up
    const std::string& typedText() const { return typed_; }  // text typed this frame
    Vec2 joystick() const { return joystick_; }              // two axes in -1..1
    bool multiTouchEnabled() const { return multiTouch_; }
    void setMultiTouchEnabled(bool on) { multiTouch_ = on; }

    // Feeding (between frames).
    void queuePointerDown(Vec2 p) { queue_.push_back({Kind::Down, p, {}}); }
    void queuePointerMove(Vec2 p) { queue_.push_back({Kind::Move, p, {}}); }
    void queuePointerUp() { queue_.push_back({Kind::Up, {}, {}}); }
    void queueText(std::string text) { queue_.push_back({Kind::Text, {}, std::move(text)}); }
    void setJoystick(Vec2 axes) { joystick_ = axes; }

    // The frame loop's input step.
    void beginFrame() {
        down_ = up_ = false;
        typed_.clear();
        for (auto& e : queue_) apply(e);
        queue_.clear();
    }

  private:
    enum class Kind { Down, Move, Up, Text };
    struct Event {
        Kind kind;
        Vec2 position;
        std::string text;
    };
    void apply(const Event& e) {
        switch (e.kind) {
            case Kind::Down:
                down_ = held_ = true;
                position_ = e.position;
                break;
            case Kind::Move:
                position_ = e.position;
                break;
            case Kind::Up:
                if (held_) up_ = true;
                held_ = false;
                break;
            case Kind::Text:
                typed_ += e.text;
                break;
        }
    }

    std::vector<Event> queue_;
    bool down_ = false, held_ = false, up_ = false, multiTouch_ = true;
    Vec2 position_, joystick_;
    std::string typed_;
};

}  // namespace engine
