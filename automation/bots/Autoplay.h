#pragma once
// Switches the current mode's bot on and off and lets it act after each frame.
#include <memory>
#include <string>

#include "automation/bots/Bot.h"

namespace automation {

class Autoplay {
  public:
    Autoplay(const BotView& view, BotInput& input) : view_(view), input_(input) {}

    void start(std::unique_ptr<Bot> bot) { bot_ = std::move(bot); }
    void stop() { bot_.reset(); }
    bool on() const { return bot_ != nullptr; }
    const Bot* bot() const { return bot_.get(); }
    void afterFrame() {
        if (bot_) bot_->step(view_, input_);
    }

  private:
    const BotView& view_;
    BotInput& input_;
    std::unique_ptr<Bot> bot_;
};

}  // namespace automation
