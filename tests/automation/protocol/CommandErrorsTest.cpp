// Every command's malformed and out-of-range forms, each refused with one clear error and no
// frames run.
#include <nlohmann/json.hpp>

#include "ScriptFixture.h"

namespace automationtest {

// Runs one command at a time on a fresh session and splits the answer into its message and a frame
// count, so that a table of commands can be checked with one loop.
class CommandErrorsTest : public ScriptTest {
  protected:
    // The error of `command` run on Level 1 ("" when it succeeded), and the frames it ran.
    std::pair<std::string, long long> errorOf(const std::string& command) {
        auto lines = run("load \"Level 1\"\n" + command + "\nframes 0\n");
        EXPECT_EQ(lines.size(), 3u) << command;
        // EXPECT_EQ reports a wrong count but carries on, so this return protects the indexing
        // below. The pair it returns equals no expected error or frame count, so the case fails in
        // the loop too.
        if (lines.size() != 3) return {"?", -1};
        auto answer = nlohmann::json::parse(lines[1]);
        auto frames = nlohmann::json::parse(lines[2])["value"].get<long long>();
        if (answer["ok"].get<bool>()) return {"", frames};
        std::string error = answer["error"];
        const std::string prefix = "line 2: ";
        // Removes the prefix only where it starts the message, so the table can hold bare
        // messages. A message with another line number comes back whole and fails the comparison
        // with its text visible.
        return {error.rfind(prefix, 0) == 0 ? error.substr(prefix.size()) : error, frames};
    }
};

TEST_F(CommandErrorsTest, EachMalformedFormNamesWhatWasExpected) {
    // The limit is 10000000 frames of 1/60 s, or 166666.67 s, printed to six digits as 166667.
    // These messages echo the parsed number, so `1e30` comes back as 1e+30, while the others quote
    // the text as typed.
    const std::string seconds = "SECONDS must be from 0 to 166667 s (10000000 frames of 0.0166667 s), got ";
    // Many cases sit just past a limit: 10000001 frames, or 2147483648 for a 32-bit integer. 1e39
    // fits a double but not a float, and 1e400 fits neither, yet both must give the same range
    // message. `yes` is not JSON at all, while 0 is JSON of the wrong type, so the two get
    // different errors. Some cases lean on the fixture: `@Probe#9` counts 2 because Enemy's
    // FancyProbe is also a Probe, `screen` needs Level 1 to have no camera, and `asset list` needs
    // content without an asset library.
    struct Case {
        const char* command;
        // A std::string, because the SECONDS cases are joined from `seconds` and a number when the
        // table is built.
        std::string error;
    } cases[] = {
        {"frames -1", "N must be a whole number of at least 0, got '-1'"},
        {"frames 2.5", "N must be a whole number of at least 0, got '2.5'"},
        {"frames 10000001", "N must be at most 10000000, got '10000001'"},
        {"frames 99999999999999999999", "N must be at most 10000000, got '99999999999999999999'"},
        {"wait 1e30", seconds + "1e+30"},
        {"wait -1", seconds + "-1"},
        {"wait nan", "SECONDS must be a number, got 'nan'"},
        {"wait inf", "SECONDS must be a number, got 'inf'"},
        {"until StartPanel 1e30", seconds + "1e+30"},
        {"until StartPanel -1", seconds + "-1"},
        {"drag 0 0 1 1 1e30", seconds + "1e+30"},
        {"drag 0 0 1 1 -0.5", seconds + "-0.5"},
        {"tap 1e7 0", "X must be from -1000000 to 1000000 pixels, got '1e7'"},
        {"down 0 -2e6", "Y must be from -1000000 to 1000000 pixels, got '-2e6'"},
        {"move x 0", "X must be a number, got 'x'"},
        {"store set int K 1e30", "VALUE must be a 32-bit integer, got '1e30'"},
        {"store set int K 2.5", "VALUE must be a 32-bit integer, got '2.5'"},
        {"store set float K 1e39", "VALUE must fit a 32-bit float, got '1e39'"},
        {"find @Nope", "unknown type 'Nope'"},
        {"find Ghost:Probe", "no object at 'Ghost'"},
        {"find Player:Vec3", "unknown type 'Vec3'"},
        {"get @Probe#9", "no Probe #9: the scene holds 2"},
        {"get Player nothing",
         "'Player' names an object, not a component (write PATH:Type or @Type); an object's states are "
         "position, "
         "localPosition, rotation, localScale or active"},
        {"set Player position [1,2]", "field 'position' of 'Player': expected a list of 3 numbers"},
        {"set Player position [1e39,0,0]",
         "field 'position' of 'Player': [0]: expected a number from -3.4028235e38 to 3.4028235e38"},
        {"set @Probe downs 1e30",
         "field 'downs' of Probe on Player: expected an integer from -2147483648 to 2147483647"},
        {"set @Probe downs 2147483648",
         "field 'downs' of Probe on Player: expected an integer from -2147483648 to 2147483647"},
        {"set @Probe speed 1e39",
         "field 'speed' of Probe on Player: expected a number from -3.4028235e38 to 3.4028235e38"},
        {"set @Probe speed 1e400",
         "field 'speed' of Probe on Player: expected a number from -3.4028235e38 to 3.4028235e38"},
        {"set @Probe downs -1e400",
         "field 'downs' of Probe on Player: expected an integer from -2147483648 to 2147483647"},
        {"set @Probe steps [1,1e30]",
         "field 'steps' of Probe on Player: [1]: expected an integer from -2147483648 to 2147483647"},
        {"set Player active 1", "field 'active' of 'Player': expected true or false"},
        {"set @Probe enabled yes", "'yes' is not a JSON value"},
        {"set @Probe enabled 0", "field 'enabled' of Probe on Player: expected true or false"},
        {"parent Player Ghost", "no object at 'Ghost'"},
        {"parent Ghost null", "no object at 'Ghost'"},
        {"call Ghost Scaled", "no object at 'Ghost'"},
        {"call", "expected call TARGET OPERATION [ARGS...], got 0 arguments"},
        {"call @Probe Scaled true 1",
         "Scaled of Probe on Player as Scaled(by: number, times: integer), argument 1: expected a number"},
        {"call @Probe Scaled 1e39 1",
         "Scaled of Probe on Player as Scaled(by: number, times: integer), argument 1: expected a number "
         "from "
         "-3.4028235e38 to 3.4028235e38"},
        {"call @Probe Scaled 1 1e30",
         "Scaled of Probe on Player as Scaled(by: number, times: integer), argument 2: expected an integer "
         "from "
         "-2147483648 to 2147483647"},
        {"timescale -0.5", "VALUE must be from 0 to 100, got '-0.5'"},
        {"timescale 1e9", "VALUE must be from 0 to 100, got '1e9'"},
        {"timescale fast", "VALUE must be a number, got 'fast'"},
        {"tweens Ghost", "no object at 'Ghost'"},
        {"screen Player", "there is no running camera to see 'Player' through"},
        {"asset list", "the session's content has no asset library"},
        {"asset drop x", "expected asset list [KIND], asset get NAME [FIELD] or asset set NAME FIELD VALUE"},
        {"asset set x", "expected asset list [KIND], asset get NAME [FIELD] or asset set NAME FIELD VALUE"},
    };
    for (auto& c : cases) {
        // Each case gets its own session, so a command that wrongly succeeds cannot disturb the
        // cases after it.
        auto [error, frames] = errorOf(c.command);
        // An accepted command yields an empty error and so fails here, named by its text.
        EXPECT_EQ(error, c.error) << c.command;
        // Loading adds no frames, so a total above 0 comes from the command, for example a wait
        // cut down to the limit instead of being refused.
        EXPECT_EQ(frames, 0) << c.command << " ran frames";
    }
}

}  // namespace automationtest

namespace automationtest {

TEST_F(ScriptTest, AnOverlongLineEndsTheScript) {
    const std::string longest(automation::ScriptRunner::kMaxLineLength, 'x');
    int code = 0;
    auto lines = run("# " + longest.substr(2) + "\nframes 1\nset " + longest + "\nframes 1\n", {}, &code);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], R"({"cmd":"frames","ok":true,"value":1})");  // a line of the limit is read
    EXPECT_EQ(lines[1],
              R"({"cmd":"set","ok":false,"error":"line 3: the line is longer than 1048576 characters"})");
    EXPECT_EQ(code, 1);
}

}  // namespace automationtest
