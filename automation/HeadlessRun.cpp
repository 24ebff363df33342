#include "automation/HeadlessRun.h"

#include <ostream>

#include "automation/LevelPlaythrough.h"
#include "automation/ScriptRunner.h"

namespace automation {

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
    LevelPlaythrough playthrough(context);
    return playthrough.play(line.levels, out);
}

}  // namespace automation
