// Scripts run through the headless entry point of the executable against content files, each
// compared line by line with the output it must print.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "automation/run/HeadlessRun.h"
#include "engine/services/AnalyticsClient.h"
#include "engine/services/LinkOpener.h"
#include "engine/services/RemoteConfig.h"
#include "game/session/GameSession.h"

namespace {

namespace fs = std::filesystem;

const fs::path kDir = JP_SCENARIO_DIR;

// A file that cannot be opened reads as an empty string, so a missing .out file shows up as a
// mismatch as soon as the script prints anything.
std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Returns a new command line on each call, so a test can change its copy without touching the
// others.
automation::CommandLine scenarioLine() {
    automation::CommandLine line;
    line.headless = true;
    line.session.contentDir = (kDir / "content").string();
    return line;
}

// Returns the exit code and replaces out with what the script printed; the error text is dropped.
// The default line is built anew for every call, so two runs share no options.
int runScript(const std::string& name, std::string& out, automation::CommandLine line = scenarioLine()) {
    std::ifstream script(kDir / "scripts" / (name + ".jps"));
    std::ostringstream o, e;
    int code = automation::runHeadlessScript(line, script, o, e);
    out = o.str();
    return code;
}

// The exit code is checked along with the output: errors and panels must end with 1 and still
// print their expected lines.
TEST(Scenario, ScriptsPrintTheirExpectedLines) {
    struct Case {
        const char* name;
        bool shipped;  // the shipped content rather than the scenario folder's
        int exitCode;
    } cases[] = {{"flow", false, 0}, {"errors", false, 1}, {"press", true, 0}, {"panels", false, 1}};
    for (auto& c : cases) {
        std::string out;
        automation::CommandLine line = scenarioLine();
        // An empty content folder selects the shipped content, so the press case does not use the
        // folder set by scenarioLine.
        if (c.shipped) line.session.contentDir.clear();
        EXPECT_EQ(runScript(c.name, out, line), c.exitCode) << c.name;
        EXPECT_EQ(out, readFile(kDir / "scripts" / (std::string(c.name) + ".out"))) << c.name;
    }
}

TEST(Scenario, SameScriptAndSeedGiveTheSameOutput) {
    std::string a, b;
    EXPECT_EQ(runScript("determinism", a), 0);
    EXPECT_EQ(runScript("determinism", b), 0);
    EXPECT_EQ(a, b);
    // Without this, two runs that printed nothing would count as equal.
    EXPECT_FALSE(a.empty());
}

TEST(Scenario, UnloadableContentStopsTheRunWithTheReason) {
    automation::CommandLine line = scenarioLine();
    line.session.variant = "no-such-game";
    std::istringstream script("boot\n");
    std::ostringstream out, err;
    EXPECT_EQ(automation::runHeadlessScript(line, script, out, err), 1);
    // The script has a boot command, yet no answer to it may appear: loading fails before any
    // command is answered, and the reason goes to the error stream only.
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find("no-such-game"), std::string::npos) << err.str();
}

TEST(Scenario, ContentCheckPrintsEveryErrorAndFailsOnAny) {
    const fs::path copy = fs::temp_directory_path() / "jp-scenario-check";
    // The folder name is fixed, so leftovers of an interrupted run, such as its broken level, have
    // to go before the first check expects no errors.
    fs::remove_all(copy);
    fs::copy(kDir / "content", copy, fs::copy_options::recursive);
    automation::CommandLine line = scenarioLine();
    line.session.contentDir = copy.string();
    std::ostringstream out, err;
    EXPECT_EQ(automation::runContentCheck(line, out, err), 0) << out.str();
    EXPECT_EQ(out.str(), "");

    // Breaks one scene in the copy: text gets the number 5. The error must name the file and the
    // path to the value, where both zeros are indexes: first object, first component.
    const fs::path level = copy / "games" / "press" / "scenes" / "Level 2.json";
    std::ofstream(level)
        << R"({"objects": [{"name": "Track", "components": [{"type": "SceneText", "fields": {"text": 5}}]}]})";
    // Empties the stream, so that the checks below see the second run's output alone.
    out.str("");
    EXPECT_EQ(automation::runContentCheck(line, out, err), 1);
    EXPECT_NE(out.str().find("Level 2.json"), std::string::npos) << out.str();
    EXPECT_NE(out.str().find("/objects/0/components/0/fields/text"), std::string::npos) << out.str();
    fs::remove_all(copy);
}

TEST(Scenario, TheSessionReadsTheGivenRemoteConfigAndLogsAnalyticsInTheSaveFolder) {
    const fs::path rc = fs::temp_directory_path() / "jp-scenario-remote.json";
    std::ofstream(rc) << R"({"interstitial_wait_time": 30, "show_economy_button": true})";
    game::SessionOptions o;
    o.remoteConfigPath = rc.string();
    game::GameSession session(o);
    auto& rt = session.runtime();
    auto* remote = rt.service<engine::RemoteConfig>();
    ASSERT_NE(remote, nullptr);
    // The fallbacks here differ from the file's values, 120 against 30 and false against true, so
    // getting a fallback back would fail. The key asked for last is not in the file, so there the
    // fallback of 1 is the right answer.
    EXPECT_EQ(remote->getInt("interstitial_wait_time", 120), 30);
    EXPECT_TRUE(remote->getBool("show_economy_button", false));
    EXPECT_EQ(remote->getInt("interstitial_start_level", 1), 1);

    rt.service<engine::AnalyticsClient>()->levelCompleted(3);
    // Read while the session is still open, so the event has to reach the file when it is logged
    // and not when the session ends.
    std::string events = readFile(fs::path(session.saveFolder()) / game::GameSession::kAnalyticsLogName);
    EXPECT_NE(events.find(R"("event":"level_completed")"), std::string::npos) << events;
    EXPECT_NE(rt.service<engine::LinkOpener>(), nullptr);
    EXPECT_EQ(rt.service<engine::LinkOpener>()->mode(), engine::LinkOpener::Mode::Recording);
    fs::remove(rc);
}

TEST(Scenario, AScriptedRunKeepsItsStoreInATemporaryFolderAndRemovesIt) {
    // Declared outside the block because the check that the folder is gone has to come after the
    // session is destroyed.
    fs::path folder;
    {
        game::GameSession session(game::SessionOptions{});
        folder = session.saveFolder();
        EXPECT_TRUE(fs::is_directory(folder));
        EXPECT_EQ(fs::path(session.storePath()).parent_path(), folder);
        EXPECT_NE(folder.string().find("jellypress-"), std::string::npos);
    }
    EXPECT_FALSE(fs::exists(folder));

    // The test does not create the jp-scenario-store folder itself: the session has to make it for
    // the store and, unlike its own temporary folder, leave it in place when it ends.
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
