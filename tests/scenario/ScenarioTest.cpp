// Scripts run through the headless entry point of the executable against content files, each
// compared line by line with the output it must print.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "automation/HeadlessRun.h"
#include "game/session/GameSession.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDir = JP_SCENARIO_DIR;

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

automation::CommandLine scenarioLine() {
    automation::CommandLine line;
    line.headless = true;
    line.session.contentDir = (kDir / "content").string();
    return line;
}

int runScript(const std::string& name, std::string& out, automation::CommandLine line = scenarioLine()) {
    std::ifstream script(kDir / "scripts" / (name + ".jps"));
    std::ostringstream o, e;
    int code = automation::runHeadlessScript(line, script, o, e);
    out = o.str();
    return code;
}

TEST(Scenario, ScriptsPrintTheirExpectedLines) {
    struct Case {
        const char* name;
        int exitCode;
    } cases[] = {{"flow", 0}, {"errors", 1}};
    for (auto& c : cases) {
        std::string out;
        EXPECT_EQ(runScript(c.name, out), c.exitCode) << c.name;
        EXPECT_EQ(out, readFile(kDir / "scripts" / (std::string(c.name) + ".out"))) << c.name;
    }
}

TEST(Scenario, SameScriptAndSeedGiveTheSameOutput) {
    std::string a, b;
    EXPECT_EQ(runScript("determinism", a), 0);
    EXPECT_EQ(runScript("determinism", b), 0);
    EXPECT_EQ(a, b);
    EXPECT_FALSE(a.empty());
}

TEST(Scenario, UnloadableContentStopsTheRunWithTheReason) {
    automation::CommandLine line = scenarioLine();
    line.session.variant = "no-such-game";
    std::istringstream script("boot\n");
    std::ostringstream out, err;
    EXPECT_EQ(automation::runHeadlessScript(line, script, out, err), 1);
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("no-such-game"), std::string::npos) << err.str();
}

TEST(Scenario, AScriptedRunKeepsItsStoreInATemporaryFolderAndRemovesIt) {
    fs::path folder;
    {
        game::GameSession session(game::SessionOptions{});
        folder = session.saveFolder();
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_EQ(fs::path(session.storePath()).parent_path(), folder);
        EXPECT_NE(folder.string().find("jellypress-"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(folder));

    fs::path given = fs::temp_directory_path() / "jp-scenario-store" / "mine.sqlite";
    {
        game::SessionOptions o;
        o.storePath = given.string();
        game::GameSession session(o);
        EXPECT_EQ(session.storePath(), given.string());
    }
    EXPECT_TRUE(fs::is_directory(given.parent_path()));  // a given store's folder is the caller's
    fs::remove_all(given.parent_path());
}

}  // namespace
