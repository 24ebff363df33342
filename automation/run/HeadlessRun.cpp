/*
 * Runs the program without a window in three ways: a script, a content check, or the bot. The
 * script and bot runs share one path: build a session, load its content, hook stop signals into a
 * ScriptContext, run, then let withSavedStore flush the store and settle the exit code. The
 * content check needs no session and returns directly.
 */
#include "automation/run/HeadlessRun.h"

#include <ostream>
#include <string>
#include <vector>

#include "automation/protocol/ScriptRunner.h"
#include "automation/run/ClickerRun.h"
#include "automation/run/LevelPlaythrough.h"
#include "automation/run/StopSignals.h"
#include "engine/content/ContentCheck.h"
#include "engine/store/Store.h"
#include "game/GameTypes.h"
#include "game/session/SessionPaths.h"

namespace automation {

namespace {

// A run whose progress did not reach the disk has failed, whatever its levels did; one that a
// signal stopped says so in its status.
int withSavedStore(game::GameSession& session, int code, std::ostream& err) {
    // The signal's status replaces the run's own code, so SIGTERM (15) gives 143. The store is
    // still flushed below.
    if (StopSignals::received()) code = StopSignals::exitCode();
    auto* store = session.runtime().service<engine::Store>();
    if (!store || store->flush()) return code;
    err << "jellypress: the progress could not be saved to " << store->path().string() << " (see the log)\n";
    // A code that already tells of a failure or a signal is kept; only 0 becomes 1.
    return code ? code : 1;
}

// Stops the run at the next frame once a stop signal came.
void stopOnSignal(ScriptContext& context) {
    StopSignals::install();
    // The hook holds the context by reference, so the context has to outlive its frames. Both
    // quits are needed: LevelPlaythrough's frame loop watches the context, its loop over levels
    // the runtime.
    context.setFrameHook([&context] {
        if (!StopSignals::received()) return;
        context.requestQuit();
        context.runtime().requestQuit();
    });
}

}  // namespace

int runHeadlessScript(const CommandLine& line, std::istream& script, std::ostream& out, std::ostream& err) {
    game::SessionOptions options = line.session;
    options.headless = true;
    options.storeMode = game::StoreMode::Temporary;  // never a player's save unless --store names it
    game::GameSession session(options);
    std::string error;
    if (!session.loadContent(error)) {
        err << "jellypress: " << error << '\n';
        return 1;
    }
    ScriptContext context(session);
    stopOnSignal(context);
    ScriptRunner runner(context, out, {line.strict});
    // The script runs while the arguments are evaluated, so the flush inside withSavedStore sees
    // its final state.
    return withSavedStore(session, runner.run(script), err);
}

int runContentCheck(const CommandLine& line, std::ostream& out, std::ostream& err) {
    game::registerGameTypes();
    const std::string dir =
        line.session.contentDir.empty() ? game::shippedContentDir() : line.session.contentDir;
    if (dir.empty()) {
        err << "jellypress: " << game::contentNotFoundMessage() << '\n';
        return 1;
    }
    std::vector<std::string> errors = engine::checkContent(dir);
    for (const std::string& e : errors) out << e << '\n';
    // The count goes to err, which leaves out with nothing but the errors, one per line.
    err << "jellypress: " << errors.size() << " content error" << (errors.size() == 1 ? "" : "s") << " in "
        << dir << '\n';
    return errors.empty() ? 0 : 1;
}

int runAutoplayLevels(const CommandLine& line, std::ostream& out, std::ostream& err) {
    game::SessionOptions options = line.session;
    options.headless = true;
    options.storeMode = game::StoreMode::Player;
    game::GameSession session(options);
    std::string error;
    // boot runs only once the content has loaded, and error holds the message of whichever step
    // failed.
    if (!session.loadContent(error) || !session.boot(error)) {
        err << "jellypress: " << error << '\n';
        return 1;
    }
    ScriptContext context(session);
    stopOnSignal(context);
    // A positive seconds wins over levels, which is then ignored.
    if (line.seconds > 0) return withSavedStore(session, ClickerRun(context).play(line.seconds, out), err);
    LevelPlaythrough playthrough(context);
    return withSavedStore(session, playthrough.play(line.levels, out), err);
}

}  // namespace automation
