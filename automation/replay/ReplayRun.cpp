/*
 * Takes a headless replay from the command line to an exit code: the session is opened, played to
 * the wanted frame and handed to finishReplay(), which prints the report and may run a script on
 * the same context. Results go to `out` while errors and warnings go to `err`, so the output can
 * be parsed line by line.
 */
#include "automation/replay/ReplayRun.h"

#include <ostream>

#include "automation/protocol/ScriptContext.h"
#include "automation/protocol/ScriptRunner.h"
#include "automation/replay/ReplayPlayer.h"
#include "automation/replay/ReplaySession.h"

namespace automation {

int finishReplay(ScriptContext& context, bool hasScript, bool strict, std::istream& script,
                 std::ostream& out) {
    // The report is written and flushed before the script runs, so it describes the game as the
    // replay left it.
    out << ReplayPlayer::report(context).dump() << '\n';
    out.flush();
    if (!hasScript) return 0;
    ScriptRunner runner(context, out, {strict});
    return runner.run(script);
}

int runHeadlessReplay(const CommandLine& line, std::istream& script, std::ostream& out, std::ostream& err) {
    std::string error, warning;
    auto replay =
        ReplaySession::open({line.replayPath, line.session.contentDir, line.force, true}, error, warning);
    if (!replay) {
        err << "jellypress: " << error << '\n';
        return 1;
    }
    // A warning does not stop the run; only a session that could not be opened returns 1 here.
    if (!warning.empty()) err << "jellypress: " << warning << '\n';
    ScriptContext context(replay->session());
    ReplayPlayer player(context, replay->replay());
    player.playTo(line.untilFrame);
    return finishReplay(context, !line.scriptPath.empty(), line.strict, script, out);
}

}  // namespace automation
