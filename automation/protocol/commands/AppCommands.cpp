// background, foreground, autoplay, screenshot.
#include "automation/protocol/CommandTable.h"
#include "automation/protocol/ScriptContext.h"

namespace automation {

namespace {

CommandResult background(ScriptContext& c, const Args&) {
    c.runtime().sendAppPause(true);
    return CommandResult::success();
}

CommandResult foreground(ScriptContext& c, const Args&) {
    c.runtime().sendAppPause(false);
    return CommandResult::success();
}

// The words are compared exactly, so `On` is refused, and a refused word leaves autoplay as it
// was.
CommandResult autoplay(ScriptContext& c, const Args& a) {
    if (a[0] == "off") {
        c.stopAutoplay();
        return CommandResult::success();
    }
    if (a[0] != "on") return CommandResult::failure("expected autoplay on|off, got '" + a[0] + "'");
    c.followModeBot();
    return CommandResult::success();
}

CommandResult screenshot(ScriptContext& c, const Args& a) {
    ScreenshotProvider* provider = c.screenshots();
    // The provider may be null, so it is tested before use and its absence reported as a failed
    // command.
    if (!provider) return CommandResult::failure("screenshot needs rendering");
    // An empty string from writePng means success; the file name is then echoed as the command's
    // value.
    std::string error = provider->writePng(a[0]);
    if (!error.empty()) return CommandResult::failure(error);
    return CommandResult::success(a[0]);
}

}  // namespace

// The two numbers are the least and most arguments that dispatch lets through, which is why
// autoplay and screenshot read a[0] unchecked.
void addAppCommands(CommandTable& t) {
    t.add("background", {0, 0, "background", background});
    t.add("foreground", {0, 0, "foreground", foreground});
    t.add("autoplay", {1, 1, "autoplay on|off", autoplay});
    t.add("screenshot", {1, 1, "screenshot FILE", screenshot});
}

}  // namespace automation
