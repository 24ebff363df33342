#pragma once
// The state script commands share: the session, target lookup, the bots, the probes the game and
// the app plug in, and how a frame is run.
#include <functional>
#include <optional>
#include <string>

#include "automation/bots/Autoplay.h"
#include "automation/bots/SceneBotView.h"
#include "automation/protocol/Probes.h"
#include "automation/targets/PanelManagerProbe.h"
#include "automation/targets/ScriptRefResolver.h"
#include "automation/targets/TargetResolver.h"
#include "game/session/GameSession.h"

namespace automation {

class ScriptContext {
  public:
    explicit ScriptContext(game::GameSession& session);

    game::GameSession& session() { return session_; }
    engine::Runtime& runtime() { return session_.runtime(); }
    const TargetResolver& targets() const { return targets_; }
    ScriptRefResolver& refs() { return refs_; }
    Autoplay& autoplay() { return autoplay_; }
    const BotView& view() const { return view_; }

    // One frame: the game's frame, then the bot (when on), then the app's hook (rendering).
    void frame();
    // `autoplay on`: the bot of the mode in the scene shown plays, and each scene that loads
    // later (the level after the loader, the next level, a retry) picks its own mode's bot.
    void followModeBot();
    void stopAutoplay();
    // Starts the bot of the mode in the scene shown now (once: a later scene keeps it).
    void startModeBot();
    void frames(int n) {
        for (int i = 0; i < n && !quit_; ++i) frame();  // a stop request ends a long wait
    }
    // The number of frames that make up `seconds` of frame time (at least one when positive;
    // beyond what an int holds, the most it holds).
    int framesFor(double seconds) const;
    // The most frames one command runs: about 46 hours of game time at 1/60 s.
    static constexpr int kMaxFrames = 10'000'000;
    // The frames of a script's SECONDS argument (named `what` in the error): refused when it is
    // negative or needs more than kMaxFrames frames.
    std::optional<int> framesFor(double seconds, const char* what, std::string& error) const;

    const PanelProbe* panels() const { return panels_; }
    // The game's panel manager unless another probe is set (null: panels are not observable).
    void setPanelProbe(const PanelProbe* probe) { panels_ = probe; }
    ScreenshotProvider* screenshots() const { return screenshots_; }
    void setScreenshotProvider(ScreenshotProvider* provider) { screenshots_ = provider; }
    void setFrameHook(std::function<void()> hook) { frameHook_ = std::move(hook); }

    bool quitRequested() const { return quit_; }
    void requestQuit() { quit_ = true; }

  private:
    game::GameSession& session_;
    TargetResolver targets_;
    ScriptRefResolver refs_;
    PanelManagerProbe panelManager_;
    const PanelProbe* panels_ = &panelManager_;
    ScreenshotProvider* screenshots_ = nullptr;
    SceneBotView view_;
    QueueBotInput input_;
    Autoplay autoplay_;
    std::function<void()> frameHook_;
    bool quit_ = false;
    bool followMode_ = false;
    // The scene the followed bot was picked in (compared, never read: the next scene is made
    // while this one still exists, so it never has the same address).
    const engine::Scene* botScene_ = nullptr;

    void pickModeBot();
};

}  // namespace automation
