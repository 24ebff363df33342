#pragma once
// `jellypress --headless --replay FILE`: plays a replay as fast as it can and prints one JSON line,
// {"frames","seconds","scene","panel","storeHash","posesHash"}; `--until FRAME` stops there, and
// `--script` then runs a script against the game as the replay left it.
#include <iosfwd>

#include "automation/run/CommandLine.h"

namespace automation {

class ScriptContext;

int runHeadlessReplay(const CommandLine& line, std::istream& script, std::ostream& out, std::ostream& err);

// Prints the replay's end line on `out`; after it, runs `script` when there is one. Returns the exit code.
int finishReplay(ScriptContext& context, bool hasScript, bool strict, std::istream& script,
                 std::ostream& out);

}  // namespace automation
