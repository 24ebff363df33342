/*
 * Wires the session to target lookup, panel probe and bots, and runs frames in a fixed order.
 * Autoplay either keeps the bot it was started with or, in follow mode, gets a new one when the
 * active scene changes.
 */
#include "automation/protocol/ScriptContext.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "automation/bots/BotRegistry.h"

namespace automation {

// Members are built in the order the class declares them, so panels_ is set before view_ binds to
// it, and view_ and input_ exist before autoplay_ takes them.
ScriptContext::ScriptContext(game::GameSession& session)
    : session_(session),
      targets_(session.runtime()),
      refs_(targets_, [&session](const std::string& id, std::type_index type,
                                 std::string& error) { return session.findAsset(id, type, error); }),
      panelManager_(targets_),
      view_(session.runtime(), panels_),
      input_(session.runtime()),
      autoplay_(view_, input_) {}

void ScriptContext::frame() {
    runtime().frame();
    // Checked after the game's frame, so a scene activated during it has its own bot before
    // afterFrame runs.
    if (followMode_ && &runtime().activeScene() != botScene_) pickModeBot();
    autoplay_.afterFrame();
    if (frameHook_) frameHook_();
}

void ScriptContext::followModeBot() {
    followMode_ = true;
    pickModeBot();
}

// Follow mode is cleared too, or the next scene change would start a bot again.
void ScriptContext::stopAutoplay() {
    followMode_ = false;
    autoplay_.stop();
}

void ScriptContext::startModeBot() {
    autoplay_.start(BotRegistry::instance().create(session_.options().variant, targets_));
}

void ScriptContext::pickModeBot() {
    botScene_ = &runtime().activeScene();
    startModeBot();
}

int ScriptContext::framesFor(double seconds) const {
    const double dt = session_.runtime().frameDt();
    if (seconds <= 0 || dt <= 0) return 0;
    // A hair below a whole frame counts as that frame, so 1.0 s at 1/60 is 60 frames, not 61.
    const double n = std::ceil(seconds / dt - 1e-6);
    // Clamped before the cast, because converting a double too large for int is undefined.
    if (!(n < static_cast<double>(std::numeric_limits<int>::max()))) return std::numeric_limits<int>::max();
    // A tiny wait such as 1e-9 s rounds to 0 above and is raised to one frame here.
    return std::max(1, static_cast<int>(n));
}

std::optional<int> ScriptContext::framesFor(double seconds, const char* what, std::string& error) const {
    const double dt = session_.runtime().frameDt();
    // At 1/60 s per frame this is about 166667 s.
    const double most = kMaxFrames * dt;
    if (seconds < 0 || seconds > most) {
        char buf[160];
        std::snprintf(buf, sizeof buf, "%s must be from 0 to %g s (%d frames of %g s), got %g", what, most,
                      kMaxFrames, dt, seconds);
        error = buf;
        return std::nullopt;
    }
    return framesFor(seconds);
}

}  // namespace automation
