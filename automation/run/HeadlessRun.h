#pragma once
// The headless modes of the jellypress executable.
#include <iosfwd>

#include "automation/run/CommandLine.h"

namespace automation {

// Runs a script against a fresh session; the exit code is 0 when every command was ok.
int runHeadlessScript(const CommandLine& line, std::istream& script, std::ostream& out, std::ostream& err);

// Loads every scene and template of every variant; prints each error, one per line. The exit
// code is 0 only when there are none.
int runContentCheck(const CommandLine& line, std::ostream& out, std::ostream& err);

// The bot plays `line.levels` levels from the current save (the player's, or --store); with
// `line.seconds`, that many game seconds of a mode with no level end.
int runAutoplayLevels(const CommandLine& line, std::ostream& out, std::ostream& err);

}  // namespace automation
