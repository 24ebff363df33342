/*
 * Checks the step from raw arguments to a filled-in command line. Parsing gives either a line to
 * run or a request to exit with a message and a code, so the tests look at exit before they trust
 * the fields. The help test also ties the printed script help to the command table, so the two
 * cannot drift apart.
 */
#include "automation/run/CommandLine.h"

#include <gtest/gtest.h>

#include <set>

#include "automation/protocol/CommandTable.h"
#include "automation/protocol/ScriptHelp.h"

using automation::parseCommandLine;

TEST(CommandLine, DefaultsFollowTheProtocol) {
    auto p = parseCommandLine({"--headless", "--script", "-"});
    ASSERT_FALSE(p.exit) << p.message;
    const auto& c = p.line;
    EXPECT_TRUE(c.headless);
    EXPECT_EQ(c.scriptPath, "-");
    EXPECT_EQ(c.session.variant, "press");
    EXPECT_EQ(c.session.seed, 1u);
    EXPECT_FLOAT_EQ(c.session.dt, 1.0f / 60.0f);
    EXPECT_EQ(c.session.width, 1080);
    EXPECT_EQ(c.session.height, 1920);
    EXPECT_TRUE(c.session.analytics);
    EXPECT_FALSE(c.strict);
    // Tells a store chosen by the user from the default, which the path alone would leave unclear.
    EXPECT_FALSE(c.storeGiven);
}

// The values differ from the defaults checked above, so an option that is parsed but not stored
// would be noticed.
TEST(CommandLine, EveryOptionReachesItsField) {
    auto p = parseCommandLine(
        {"--headless", "--game",    "clicker", "--store",     "/tmp/s.sqlite", "--seed",
         "42",         "--dt",      "0.02",    "--screen",    "720x1280",      "--remote-config",
         "rc.json",    "--content", "/c",      "--analytics", "off",           "--strict",
         "--autoplay", "--levels",  "3",       "--developer", "--scene",       "Range"});
    ASSERT_FALSE(p.exit) << p.message;
    const auto& c = p.line;
    EXPECT_EQ(c.session.variant, "clicker");
    EXPECT_EQ(c.session.storePath, "/tmp/s.sqlite");
    EXPECT_TRUE(c.storeGiven);
    EXPECT_EQ(c.session.seed, 42u);
    EXPECT_FLOAT_EQ(c.session.dt, 0.02f);
    EXPECT_EQ(c.session.width, 720);
    EXPECT_EQ(c.session.height, 1280);
    EXPECT_EQ(c.session.remoteConfigPath, "rc.json");
    EXPECT_EQ(c.session.contentDir, "/c");
    EXPECT_FALSE(c.session.analytics);
    EXPECT_TRUE(c.strict);
    EXPECT_TRUE(c.autoplay);
    EXPECT_EQ(c.levels, 3);
    EXPECT_TRUE(c.session.developer);
    EXPECT_EQ(c.session.scene, "Range");
}

// Numbers must be finite and within range as well as readable, so nan, 1e-30 and 5 are all refused
// for --dt. A script path must name a readable script, not a directory or a device, and a game
// name may not contain path parts.
TEST(CommandLine, MalformedArgumentsStopWithAMessage) {
    // The first element spells out its type because the loop deduces the list's element type from
    // it; the bare braces after it have none of their own.
    for (std::vector<std::string> args : {std::vector<std::string>{"--screen", "1080"},
                                          {"--screen", "0x10"},
                                          {"--screen", "10x-4"},
                                          {"--analytics", "maybe"},
                                          {"--levels", "0"},
                                          {"--dt", "-1"},
                                          {"--dt", "nan"},
                                          {"--dt", "1e-30"},
                                          {"--dt", "5"},
                                          {"--seconds", "nan"},
                                          {"--seconds", "1e30"},
                                          {"--script", "/"},
                                          {"--script", "/dev/zero"},
                                          {"--script", "/no/such/script"},
                                          {"--game", "../../etc"},
                                          {"--game", "press/x"},
                                          {"--unknown"}}) {
        auto p = parseCommandLine(args);
        EXPECT_TRUE(p.exit) << args[0];
        EXPECT_NE(p.exitCode, 0) << args[0];
        EXPECT_FALSE(p.message.empty()) << args[0];
    }
}

TEST(CommandLine, HelpScriptListsEveryCommandOnceWithAnExample) {
    auto p = parseCommandLine({"--help-script"});
    EXPECT_TRUE(p.exit);
    EXPECT_EQ(p.exitCode, 0);
    std::set<std::string> helped;
    for (const auto& h : automation::scriptCommandHelp()) {
        // The insert reports false for a name already present, which catches a command described
        // twice.
        EXPECT_TRUE(helped.insert(std::string(h.name)).second) << h.name << " twice";
        EXPECT_EQ(h.example.substr(0, h.name.size()), h.name) << "the example runs the command";
        EXPECT_NE(p.message.find(std::string(h.example)), std::string::npos) << h.name;
    }
    auto names = automation::CommandTable::standard().names();
    // Comparing whole sets catches both a command without help and help for a command that does
    // not exist.
    EXPECT_EQ(helped, std::set<std::string>(names.begin(), names.end()));
}
