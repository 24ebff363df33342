// The shipped press content played through the automation protocol: each flow is a script whose
// output must match, line by line, the output kept beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "automation/HeadlessRun.h"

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
    for (const char* name : {"boot", "start", "pause", "settings", "upgrade", "complete", "gameover", "protocol"}) {
        SCOPED_TRACE(name);
        expectScript(name, pressLine());
    }
}

TEST(PressFlows, CommandsTheGameCannotServeFailWithTheReason) { expectScript("unsupported", pressLine(), 1); }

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

TEST(PressFlows, SettingsAreReadBackByTheNextRun) {
    const fs::path folder = fs::temp_directory_path() / "jp-press-settings";
    fs::remove_all(folder);
    const std::string store = (folder / "store.sqlite").string();
    expectScript("settings", pressLine(store));
    expectScript("settings-kept", pressLine(store));
    fs::remove_all(folder);
}

}  // namespace
