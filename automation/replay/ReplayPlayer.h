#pragma once
// Plays a replay's events into a session that was set up from its start (ReplaySession): before
// each frame it feeds that frame's recorded input, frame time, screen size, app pauses, keys and
// protocol commands, then runs the frame as the recording did.
#include <cstddef>
#include <cstdint>

#include "automation/protocol/ObjectJson.h"
#include "game/session/ReplayFile.h"

namespace automation {

class ScriptContext;

class ReplayPlayer {
  public:
    ReplayPlayer(ScriptContext& context, const game::Replay& replay);

    // Plays up to `frame` (at most the recorded frames; negative: all of them) and returns the
    // frames run so far; stops early when the run is asked to quit. Reaching the end also applies what came
    // after the last frame (a command given just before the replay was saved).
    std::int64_t playTo(std::int64_t frame);
    std::int64_t playToEnd() { return playTo(-1); }
    bool atEnd() const { return next_ == replay_.events.size(); }

    // {"frames","seconds","scene","panel","storeHash","posesHash"} of the session as it is now.
    static OJson report(ScriptContext& context);

  private:
    // Applies every event of `frame`; returns the frame time to run it with.
    float applyFrameEvents(std::int64_t frame);
    void apply(const game::ReplayEvent& e);

    ScriptContext& context_;
    const game::Replay& replay_;
    std::size_t next_ = 0;
    float dt_;
};

// Runs a recorded protocol command; the replayed session records it again, so it can be saved.
void runRecordedCommand(ScriptContext& context, const std::string& wordsJoined);

}  // namespace automation
