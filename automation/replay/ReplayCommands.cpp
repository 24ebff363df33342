// replay save FILE, replay state.
#include "automation/replay/ReplayCommands.h"

#include <algorithm>
#include <array>

#include "automation/protocol/CommandTable.h"
#include "automation/protocol/ScriptContext.h"
#include "automation/replay/ReplayPlayer.h"
#include "game/session/ReplayRecorder.h"

namespace automation {

namespace {

// Expects at least the command's name in `words`; recordForReplay() makes sure of it. Forms that
// only read are left out: `timescale` alone is not kept but `timescale 2` is, and `store get int
// KEY` is not but `store set int KEY 5` is. A command named nowhere here counts as not changing
// the game, so a new one that does must be added or replays will miss it.
bool changesGameBesidesInput(const std::vector<std::string>& words) {
    static constexpr std::array<const char*, 5> kAlways{"load", "set", "parent", "call", "type"};
    const std::string& name = words.front();
    if (std::any_of(kAlways.begin(), kAlways.end(), [&](const char* n) { return name == n; })) return true;
    if (name == "timescale") return words.size() > 1;
    if (name == "store" || name == "asset")
        return words.size() > 1 && words[1] != "get" && words[1] != "list";
    return false;
}

constexpr const char* kReplayUsage = "replay save FILE or replay state";

CommandResult replayCommand(ScriptContext& c, const Args& a) {
    // The line a replay of this session ends with, to compare a run with its replay.
    if (a[0] == "state" && a.size() == 1) return CommandResult::success(ReplayPlayer::report(c));
    if (a[0] != "save" || a.size() != 2)
        return CommandResult::failure(std::string("expected ") + kReplayUsage);
    auto* recorder = game::ReplayRecorder::of(c.runtime());
    if (!recorder) return CommandResult::failure("this session is not recorded");
    // save() returns its error as text, and an empty text means success.
    if (std::string error = recorder->save(a[1]); !error.empty()) return CommandResult::failure(error);
    return CommandResult::success(a[1]);
}

}  // namespace

// A session without a recorder is skipped silently, so callers need not know whether recording is
// on.
void recordForReplay(ScriptContext& context, const std::vector<std::string>& words) {
    if (words.empty() || !changesGameBesidesInput(words)) return;
    if (auto* recorder = game::ReplayRecorder::of(context.runtime())) recorder->recordCommand(words);
}

void addReplayCommands(CommandTable& t) {
    t.add("replay", {1, 2, kReplayUsage, replayCommand});
}

}  // namespace automation
