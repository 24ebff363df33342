// The shipped press content played through the automation protocol: each flow is a script whose
// output must match, line by line, the output kept beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "automation/run/HeadlessRun.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDir = JP_PRESS_SCRIPTS;

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

automation::CommandLine pressLine(const std::string& storePath = {}) {
    automation::CommandLine line;
    line.headless = true;
    line.session.contentDir = JP_SHIPPED_CONTENT;
    line.session.storePath = storePath;
    return line;
}

// Runs <name>.jps and expects the exit code and exactly the lines of <name>.out.
void expectScript(const std::string& name, const automation::CommandLine& line, int exitCode = 0) {
    std::ifstream script(kDir / (name + ".jps"));
    ASSERT_TRUE(script) << name;
    std::ostringstream out, err;
    EXPECT_EQ(automation::runHeadlessScript(line, script, out, err), exitCode) << name << "\n" << err.str();
    EXPECT_EQ(out.str(), readFile(kDir / (name + ".out"))) << name;
}

TEST(PressFlows, EachFlowPrintsItsExpectedLines) {
    for (const char* name :
         {"boot", "start", "pause", "settings", "upgrade", "complete", "gameover", "protocol"}) {
        SCOPED_TRACE(name);
        expectScript(name, pressLine());
    }
}

TEST(PressFlows, CommandsTheGameCannotServeFailWithTheReason) {
    expectScript("unsupported", pressLine(), 1);
}

// The panels are laid out by anchors: on a smaller portrait screen every button is still where a
// tap at its centre reaches it, so the same flows print the same lines.
TEST(PressFlows, ASmallerPortraitScreenPlaysTheSameFlows) {
    automation::CommandLine line = pressLine();
    line.session.width = 720;
    line.session.height = 1280;
    for (const char* name : {"upgrade", "pause", "complete"}) {
        SCOPED_TRACE(name);
        expectScript(name, line);
    }
}

std::size_t count(const std::string& text, const std::string& what) {
    std::size_t n = 0;
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
    return n;
}

// A level played to its end is heard: the start tap, the music, the gates, the coins, the
// squashes and the completion jingle, each by its clip's name; with the sound set off the listener
// is muted, so the same plays make no sound.
TEST(PressFlows, ALevelIsHeardFromTheStartTapToTheCompletionJingle) {
    std::istringstream script(
        "boot\nuntil StartPanel 5\nautoplay on\nuntil LevelCompletedPanel 90\nsounds\n");
    std::ostringstream out, err;
    ASSERT_EQ(automation::runHeadlessScript(pressLine(), script, out, err), 0) << err.str();
    std::string played = out.str().substr(out.str().rfind("{\"cmd\":\"sounds\""));
    struct Case {
        const char* clip;
        std::size_t atLeast, atMost;
    } cases[] = {{"clipTap", 1, 1},   {"clipMusic", 1, 1},   {"clipGate", 2, 20},
                 {"clipCoin", 3, 60}, {"clipSquash", 3, 60}, {"clipWin", 1, 1}};
    for (const Case& c : cases) {
        std::size_t n = count(played, std::string("\"clip\":\"") + c.clip + "\"");
        EXPECT_GE(n, c.atLeast) << c.clip;
        EXPECT_LE(n, c.atMost) << c.clip;
    }
    EXPECT_EQ(count(played, "clipFail"), 0u);
}

TEST(PressFlows, SettingsAreReadBackByTheNextRun) {
    const fs::path folder = fs::temp_directory_path() / "jp-press-settings";
    fs::remove_all(folder);
    const std::string store = (folder / "store.sqlite").string();
    expectScript("settings", pressLine(store));
    expectScript("settings-kept", pressLine(store));
    fs::remove_all(folder);
}

}  // namespace
