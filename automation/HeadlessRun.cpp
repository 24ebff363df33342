/*
 * Entry points for running without a window: a script, a content check and automatic play. Each
 * returns the process exit code, with 1 when content can't be found or loaded, and puts results on
 * out and its own messages on err. The two that play copy the command line's session options,
 * force headless mode and build a GameSession, then a ScriptContext on top of it; the content
 * check needs no session.
 */
#include "automation/HeadlessRun.h"

#include <ostream>
#include <string>
#include <vector>

#include "automation/LevelPlaythrough.h"
#include "automation/ScriptRunner.h"
#include "automation/bots/ClickerRun.h"
#include "engine/content/ContentCheck.h"
#include "game/GameTypes.h"
#include "game/session/SessionPaths.h"

namespace automation {

// Loads the content but doesn't boot the game, unlike runAutoplayLevels; the exit code is the
// runner's.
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
    ScriptRunner runner(context, out, {line.strict});
    return runner.run(script);
}

int runContentCheck(const CommandLine& line, std::ostream& out, std::ostream& err) {
    // Done before the check because no GameSession is built here to set anything up.
    game::registerGameTypes();
    const std::string dir = line.session.contentDir.empty() ? game::shippedContentDir() : line.session.contentDir;
    if (dir.empty()) {
        err << "jellypress: " << game::contentNotFoundMessage() << '\n';
        return 1;
    }
    std::vector<std::string> errors = engine::checkContent(dir);
    for (const std::string& e : errors) out << e << '\n';
    // The count goes to err, so out holds nothing but the errors, one per line.
    err << "jellypress: " << errors.size() << " content error" << (errors.size() == 1 ? "" : "s") << " in " << dir
        << '\n';
    return errors.empty() ? 0 : 1;
}

int runAutoplayLevels(const CommandLine& line, std::ostream& out, std::ostream& err) {
    game::SessionOptions options = line.session;
    options.headless = true;
    options.storeMode = game::StoreMode::Player;
    game::GameSession session(options);
    std::string error;
    if (!session.loadContent(error) || !session.boot(error)) {
        err << "jellypress: " << error << '\n';
        return 1;
    }
    ScriptContext context(session);
    // A positive time takes precedence: the clicker then plays for that long and line.levels is
    // ignored.
    if (line.seconds > 0) return ClickerRun(context).play(line.seconds, out);
    LevelPlaythrough playthrough(context);
    return playthrough.play(line.levels, out);
}

}  // namespace automation
