/*
 * Holds the descriptions and examples of the script commands and lays them out as help text.
 * scriptHelpText goes through the entries in the order written and looks each name up in the
 * CommandTable for its usage, so the argument forms come from where a command is registered. The
 * two lists are matched by name alone: a registered command without an entry here is not printed,
 * and an entry without a registered command is printed under its bare name.
 */
#include "automation/protocol/ScriptHelp.h"

#include <algorithm>

#include "automation/protocol/CommandTable.h"

namespace automation {

const std::vector<CommandHelp>& scriptCommandHelp() {
    // The entries hold string views into literals, which live as long as the program; a view of a
    // temporary string would dangle. The limit of 10000000 frames is plain text here, so a change
    // to ScriptContext::kMaxFrames does not reach it.
    static const std::vector<CommandHelp> help = {
        {"boot", "start the game as a player does: the first scene of the build", "boot"},
        {"load", "load a scene of the build by name", "load \"Level 2\""},
        {"scene", "the active scene's name", "scene"},
        {"frames", "run N frames (at most 10000000)", "frames 60"},
        {"wait", "run frames until SECONDS of real time have passed", "wait 1.5"},
        {"until", "run frames until the current panel is a PANEL; fails after SECONDS",
         "until GamePlayPanel 5"},
        {"panel", "the type of the current panel, or null", "panel"},
        {"quit", "end the run", "quit"},
        {"down", "the pointer goes down at X Y (screen pixels, origin bottom left)", "down 540 600"},
        {"move", "the held pointer moves to X Y", "move 700 600"},
        {"up", "the pointer goes up", "up"},
        {"tap", "down, one frame, up, one frame", "tap 540 960"},
        {"drag", "down at X1 Y1, move to X2 Y2 over SECONDS, up", "drag 540 600 700 600 0.25"},
        {"click", "click the button on TARGET as a tap on it would",
         "click @LevelCompletedPanel.nextLevelButton"},
        {"press", "a pointer-down on TARGET's pointer-down trigger", "press @StartPanel.startGameButton"},
        {"type", "set the text of the input field on TARGET", "type //NameField \"12\""},
        {"get", "an object's pose, state, children and components; with NAME one field or state",
         "get //Player position"},
        {"field", "a field of a component, its enabled flag, or a state of an object",
         "field @PlayerController speed"},
        {"set",
         "set a field, a component's enabled flag, or an object's position, localPosition, rotation, "
         "localScale or active (JSON value)",
         "set //Player position [0,1,5]"},
        {"parent", "move TARGET under NEWPARENT (null: to the roots), keeping its world pose",
         "parent //Coin null"},
        {"text", "the text shown by the label on TARGET", "text @StartPanel.levelText"},
        {"find", "paths of the active objects with a tag, or of every object holding a component type",
         "find @BallController"},
        {"screen", "TARGET's pivot in screen pixels through the main camera, and whether it is in view",
         "screen @GateController#1"},
        {"call", "run an operation of TARGET's component with typed arguments; its result or null",
         "call @MergeClickerGameController CreateBall one 0 0 0"},
        {"asset", "asset list [KIND], asset get NAME [FIELD], asset set NAME FIELD VALUE",
         "asset set pressUpgrade InitialPrice 80"},
        {"timescale", "the shared time scale; with VALUE (0 to 100) set it", "timescale 0.5"},
        {"tweens", "the tweens, routines and delayed calls running on TARGET's object",
         "tweens @BallController#0"},
        {"store",
         "store get int|float|string KEY, store set int|float|string KEY VALUE, store clear, store save",
         "store get int Level"},
        {"log", "log lines since the previous log", "log"},
        {"analytics", "analytics events since the previous analytics", "analytics"},
        {"haptics", "haptic pulses since the previous haptics", "haptics"},
        {"sounds", "sounds played since the previous sounds", "sounds"},
        {"background", "send the app to the background", "background"},
        {"foreground", "bring the app back", "foreground"},
        {"autoplay", "the current mode's bot plays (on) or stops (off)", "autoplay on"},
        {"replay", "save FILE: write the session so far as a replay; state: the line its replay ends with",
         "replay save bug.replay"},
        {"screenshot", "write the current frame as PNG (with rendering)", "screenshot /tmp/frame.png"},
    };
    return help;
}

// Builds the text anew on each call: a fixed heading on targets, then one line per entry with
// usage, description and example. The first call may also build the standard command table.
std::string scriptHelpText() {
    std::string out =
        "jellypress --headless --script FILE runs one command per line and prints one JSON line each.\n"
        "TARGET: PATH (a/b, #k child k, //NAME anywhere), @Type, @Type#k (k-th holder, from 0), "
        "@Type.field, PATH:Type.\n\n";
    for (const CommandHelp& h : scriptCommandHelp()) {
        // find gives null for a name that isn't registered, which is why the usage falls back to
        // the name.
        const CommandSpec* spec = CommandTable::standard().find(std::string(h.name));
        std::string usage = spec ? spec->usage : std::string(h.name);
        // A comma marks a usage with several forms, too long for the column: for a command named
        // a, "a X, a Y" is cut to "a ...".
        if (usage.find(',') != std::string::npos) usage = std::string(h.name) + " ...";  // forms in `does`
        // Pads the usage so descriptions line up at column 32, with at least two spaces between. A
        // usage of 4 characters is filled up to 32, while one of 40 grows to 42 and pushes its
        // description right; the new size exceeds the old one, so nothing is cut off.
        usage.resize(std::max<std::size_t>(usage.size() + 2, 32), ' ');
        out += usage + std::string(h.does) + "  e.g. " + std::string(h.example) + "\n";
    }
    // Drops the last entry's newline. The heading keeps the string from being empty, which
    // pop_back requires.
    out.pop_back();  // the caller ends the text
    return out;
}

}  // namespace automation
