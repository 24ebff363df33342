/*
 * Turns the argument list into a ParsedCommandLine in two stages. CLI11 first fills the fields
 * through the references bound in addOptions, running each option's validator on the way.
 * parseCommandLine then checks what a single validator cannot, such as options that depend on each
 * other, and derives the remaining fields. Each early return sets exit and leaves the text in
 * message, so a caller has to look at exit before it uses line.
 */
#include "automation/run/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "automation/protocol/ScriptHelp.h"

namespace automation {

namespace {

// A script is '-' or a file that can be read to its end: a folder or a device is refused here
// rather than read as an empty or endless script.
std::string scriptFile(const std::string& path) {
    // Accepted before the file system is asked, so a file really named "-" has to be given as
    // "./-".
    if (path == "-") return {};
    // The error_code overload reports trouble through ec instead of throwing, and a path that
    // cannot be examined gets the same message as one that is missing.
    std::error_code ec;
    const auto status = std::filesystem::status(path, ec);
    if (ec || !std::filesystem::exists(status)) return "no script file '" + path + "'";
    // status follows symbolic links, so a link to a regular file passes. Named pipes are let
    // through as well, since they can be read to an end.
    if (status.type() != std::filesystem::file_type::regular &&
        status.type() != std::filesystem::file_type::fifo)
        return "the script '" + path + "' is not a file";
    return {};
}

// A number from `lo` to `hi` seconds (NaN and infinities refused, which CLI11's own range
// checks let through).
std::function<std::string(const std::string&)> secondsIn(double lo, double hi, std::string what) {
    // The bounds and the text are captured by copy because the returned validator outlives this
    // call. Like scriptFile, it answers with an empty string to accept and with the error text to
    // refuse.
    return [lo, hi, what](const std::string& text) -> std::string {
        char* end = nullptr;
        const double v = std::strtod(text.c_str(), &end);
        // strtod stops at the first character it cannot use, so "0.5s" leaves end on the 's' and
        // is refused. Empty text would convert to 0 with end on the terminator, hence its own
        // test. NaN compares false with both bounds, so only isfinite catches it. Both bounds
        // themselves are accepted.
        if (text.empty() || *end != '\0' || !std::isfinite(v) || v < lo || v > hi)
            return "expected " + what + ", got '" + text + "'";
        return {};
    };
}
// The frame time: neither so small that a second is a billion frames nor longer than a second.
const auto frameTime = secondsIn(1e-4, 1, "a frame time from 0.0001 to 1 seconds");
// The clicker's timed autoplay: up to a week of game time.
const auto playSeconds = secondsIn(1e-3, 604800, "game seconds from 0.001 to 604800");

// CLI11 keeps references to c, screen and analytics and writes to them during the parse, so all
// three must outlive it. The last two stay plain text here because parseCommandLine still has to
// translate them.
void addOptions(CLI::App& app, CommandLine& c, std::string& screen, std::string& analytics) {
    auto& s = c.session;
    app.add_flag("--headless", c.headless, "Run with no window (scripts, bots, checks)");
    app.add_option("--script", c.scriptPath, "Run an automation script (FILE, or - for standard input)")
        ->check(scriptFile);
    // The names in the help text are not enforced here; parseCommandLine only checks which
    // characters the name is made of.
    app.add_option("--game", s.variant, "Game variant: press, merge-gates, merge-runner, clicker, idle");
    app.add_option("--store", s.storePath, "Store file (default for scripts: a new empty store)");
    app.add_option("--seed", s.seed, "Random seed")->check(CLI::NonNegativeNumber);
    app.add_option("--dt", s.dt, "Frame time in seconds for headless runs (0.0001 to 1)")->check(frameTime);
    app.add_option("--screen", screen, "Screen size WxH in pixels");
    app.add_option("--remote-config", s.remoteConfigPath, "Remote configuration JSON file");
    app.add_option("--content", s.contentDir, "Another content folder");
    app.add_option("--analytics", analytics, "off: the analytics client runs uninitialised")
        ->check(CLI::IsMember({"on", "off"}));
    app.add_flag("--strict", c.strict, "Stop a script at its first failed command");
    app.add_flag("--help-script", c.helpScript, "List every script command with an example");
    app.add_flag("--autoplay", c.autoplay, "Let the bot play");
    app.add_option("--levels", c.levels, "Levels the bot plays in a row")->check(CLI::PositiveNumber);
    // Without the option the value stays 0, which runAutoplayLevels takes as "play levels". The
    // lower bound of 0.001 keeps a given value from looking like that.
    app.add_option("--seconds", c.seconds, "Game seconds the bot plays (modes with no level end)")
        ->check(playSeconds);
    app.add_flag("--check-content", c.checkContent, "Load every scene of every variant and report errors");
    app.add_option("--screenshot", c.screenshotPath,
                   "Write a PNG after --frames frames (with --bench-render: the last measured frame)");
    app.add_option("--frames", c.frames,
                   "Frames to render before the screenshot (with --bench-render: frames timed)")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--developer", s.developer, "Show the start panel's developer-page button (testers)");
    app.add_option("--scene", s.scene, "Start in this scene of the build instead of the first");
    app.add_flag("--fullscreen", c.fullscreen, "Start the window in desktop fullscreen (F11 toggles)");
    app.add_flag("--version", c.version, "Print the version and the source revision");
    app.add_option("--replay", c.replayPath, "Play a replay file (with --headless: as fast as it can)")
        ->check(CLI::ExistingFile);
    // Negative numbers are refused, so the default of -1 keeps meaning that no frame was given.
    app.add_option("--until", c.untilFrame, "With --replay: stop at this frame")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--force", c.force,
                 "With --replay: play it even when the content differs from its recording");
    app.add_flag(
        "--bench-render", c.benchRender,
        "Measure the renderer's frame rate while the bot plays Level 5 (see --frames, --screenshot)");
}

// A variant names a folder; nothing in it may lead elsewhere ("..", "/").
bool plainName(const std::string& name) {
    // The unsigned char parameter matters: isalnum is undefined for negative values, which a plain
    // char can hold for non-ASCII bytes. "merge-gates" passes, while "../x" fails at its first
    // dot.
    return !name.empty() && std::all_of(name.begin(), name.end(), [](unsigned char ch) {
        return std::isalnum(ch) || ch == '-' || ch == '_';
    });
}

}  // namespace

ParsedCommandLine parseCommandLine(const std::vector<std::string>& args) {
    ParsedCommandLine out;
    CommandLine& c = out.line;
    CLI::App app{"jellypress: one-finger 3D casual games", "jellypress"};
    std::string screen, analytics = "on";
    addOptions(app, c, screen, analytics);
    std::vector<std::string> reversed(args.rbegin(), args.rend());  // CLI11 consumes from the back
    try {
        app.parse(reversed);
    } catch (const CLI::ParseError& e) {
        // A request for help also arrives as an exception, with exit code 0; real errors carry a
        // nonzero code.
        out.exit = true;
        out.exitCode = e.get_exit_code();
        out.message = e.get_name() == "CallForHelp" ? app.help() : std::string(e.what());
        return out;
    }
    // exitCode keeps its default of 0. The test comes before the remaining checks, so a bad
    // --screen beside it does not matter.
    if (c.helpScript) {
        out.exit = true;
        out.message = scriptHelpText();
        return out;
    }
    // The empty test comes first, so without --screen the session keeps its default width and
    // height.
    if (!screen.empty() && !game::parseScreenSize(screen, c.session.width, c.session.height)) {
        out.exit = true;
        out.exitCode = 2;
        out.message = "--screen: expected WxH in pixels (e.g. 1080x1920), got '" + screen + "'";
        return out;
    }
    if (!plainName(c.session.variant)) {
        out.exit = true;
        out.exitCode = 2;
        out.message =
            "--game: expected a variant name (letters, digits, '-' and '_'), got '" + c.session.variant + "'";
        return out;
    }
    // "--until 0" counts as given, since only -1 means absent.
    if ((c.untilFrame >= 0 || c.force) && c.replayPath.empty()) {
        out.exit = true;
        out.exitCode = 2;
        out.message = "--until and --force go with --replay FILE";
        return out;
    }
    // Taken from the raw text, because the session's size alone cannot tell a default from the
    // same size typed in.
    c.screenGiven = !screen.empty();
    c.session.analytics = analytics != "off";
    c.session.headless = c.headless;
    c.storeGiven = !c.session.storePath.empty();
    return out;
}

}  // namespace automation
