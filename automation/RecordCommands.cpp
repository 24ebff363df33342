// store, log, analytics, haptics, sounds: the game's saved data and what it sent out.
#include "automation/CommandTable.h"
#include "automation/ScriptContext.h"

namespace automation {

namespace {

CommandResult log(ScriptContext& c, const Args&) {
    OJson lines = OJson::array();
    for (const engine::LogLine& l : c.session().logCapture().take())
        lines.push_back({{"level", l.level == engine::LogLevel::Error ? "error" : "debug"}, {"text", l.text}});
    return CommandResult::success(lines);
}

}  // namespace

void addRecordCommands(CommandTable& t) {
    t.add("log", {0, 0, "log", log});
}

}  // namespace automation
