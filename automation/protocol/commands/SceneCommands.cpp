// boot, load, scene, frames, wait, until, panel, quit.
#include "automation/protocol/CommandTable.h"
#include "automation/protocol/ScriptArgs.h"
#include "automation/protocol/ScriptContext.h"

namespace automation {

namespace {

// The reply is the name of the scene that is active after booting, so a script learns where the
// game started without a second command.
CommandResult boot(ScriptContext& c, const Args&) {
    std::string error;
    if (!c.session().boot(error)) return CommandResult::failure(error);
    return CommandResult::success(c.runtime().activeScene().name());
}

// The name is read back from the runtime instead of echoing the argument, so the reply tells which
// scene is really active.
CommandResult load(ScriptContext& c, const Args& a) {
    if (!c.runtime().loadScene(a[0])) return CommandResult::failure(c.runtime().lastLoadError());
    return CommandResult::success(c.runtime().activeScene().name());
}

CommandResult scene(ScriptContext& c, const Args&) {
    return CommandResult::success(c.runtime().activeScene().name());
}

// The count is checked against kMaxFrames before a frame runs. The reply is the runtime's frame
// counter, not N: `frames 10` given at frame 50 answers 60.
CommandResult frames(ScriptContext& c, const Args& a) {
    std::string error;
    auto n = argCount(a[0], "N", error, ScriptContext::kMaxFrames);
    if (!n) return CommandResult::failure(error);
    c.frames(*n);
    return CommandResult::success(c.runtime().time().frameCount());
}

// Headless runs have no wall clock: real time is the unscaled frame clock.
CommandResult wait(ScriptContext& c, const Args& a) {
    // The seconds become a whole number of frames, and the reply is the clock's total, not the
    // time waited; until() replies with a difference instead.
    std::string error;
    auto s = argNumber(a[0], "SECONDS", error);
    if (!s) return CommandResult::failure(error);
    auto n = c.framesFor(*s, "SECONDS", error);
    if (!n) return CommandResult::failure(error);
    c.frames(*n);
    return CommandResult::success(secondsJson(c.runtime().time().unscaledTime()));
}

// Both limits, in seconds and in frames, are settled before the game moves, so a bad argument
// costs no frames. A panel that is already up succeeds at once with 0 seconds.
CommandResult until(ScriptContext& c, const Args& a) {
    std::string error;
    auto limit = argNumber(a[1], "SECONDS", error);
    if (!limit) return CommandResult::failure(error);
    auto maxFrames = c.framesFor(*limit, "SECONDS", error);
    if (!maxFrames) return CommandResult::failure(error);
    const PanelProbe* panels = c.panels();
    if (!panels)
        return CommandResult::failure("panels cannot be observed: the game installed no panel probe");
    // The unscaled clock keeps the reported time independent of a `timescale` set earlier.
    const double start = c.runtime().time().unscaledTime();
    // The panel is looked up when the message is built, so it names what was showing at the moment
    // of failure, or "none".
    auto shown = [panels] {
        auto now = panels->currentPanelType();
        return " (the panel is " + (now ? *now : std::string("none")) + ")";
    };
    // The panel is tested before the limit, so one that appears in the last allowed frame still
    // counts: with a limit of 3 frames there are up to four tests and three frames.
    for (int i = 0; !panels->isA(a[0]); ++i) {
        if (i == *maxFrames) return CommandResult::failure("no " + a[0] + " after " + a[1] + " s" + shown());
        // A stop request ends the wait as a timeout would: the panel did not come.
        if (c.quitRequested()) return CommandResult::failure("stopped before " + a[0] + shown());
        c.frame();
    }
    return CommandResult::success(secondsJson(c.runtime().time().unscaledTime() - start));
}

// Having no probe and having no panel both answer null here, whereas until() fails without a probe
// because it could not end otherwise than by timeout.
CommandResult panel(ScriptContext& c, const Args&) {
    const PanelProbe* panels = c.panels();
    auto type = panels ? panels->currentPanelType() : std::nullopt;
    return CommandResult::success(type ? OJson(*type) : OJson(nullptr));
}

// The context and the runtime are both told: loops such as the one in until() ask the context
// whether to stop, not the runtime.
CommandResult quit(ScriptContext& c, const Args&) {
    c.requestQuit();
    c.runtime().requestQuit();
    return CommandResult::success();
}

}  // namespace

void addSceneCommands(CommandTable& t) {
    t.add("boot", {0, 0, "boot", boot});
    t.add("load", {1, 1, "load NAME", load});
    t.add("scene", {0, 0, "scene", scene});
    t.add("frames", {1, 1, "frames N", frames});
    t.add("wait", {1, 1, "wait SECONDS", wait});
    t.add("until", {2, 2, "until PANEL SECONDS", until});
    t.add("panel", {0, 0, "panel", panel});
    t.add("quit", {0, 0, "quit", quit});
}

}  // namespace automation
