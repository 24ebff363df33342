// Stored replays of the shipped games (fixtures/) must still end where they ended when they were
// recorded: a changed end means the games behave differently now.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "automation/replay/ReplayRun.h"

namespace {

namespace fs = std::filesystem;

TEST(ReplayFixtures, EveryStoredReplayEndsAsRecorded) {
    int played = 0;
    for (const auto& entry : fs::directory_iterator(JP_REPLAY_FIXTURES)) {
        if (entry.path().extension() != ".jps") continue;
        const std::string name = entry.path().stem().string();
        const fs::path replay = fs::path(JP_REPLAY_FIXTURES) / (name + ".replay");
        std::ifstream endFile(fs::path(JP_REPLAY_FIXTURES) / (name + ".end.json"));
        ASSERT_TRUE(endFile) << name << ": no " << name << ".end.json";
        const nlohmann::json expected = nlohmann::json::parse(endFile);
        automation::CommandLine line;
        line.headless = true;
        line.replayPath = replay.string();
        line.session.contentDir = JP_SHIPPED_CONTENT;
        // Changed content is what most behaviour changes are: play it and let the end tell.
        line.force = true;
        std::istringstream none;
        std::ostringstream out, err;
        ASSERT_EQ(automation::runHeadlessReplay(line, none, out, err), 0) << name << ": " << err.str();
        const nlohmann::json end = nlohmann::json::parse(out.str());
        EXPECT_EQ(end, expected)
            << "The replay " << replay.string() << " now ends differently.\n"
            << err.str()
            << "If the change in the game's behaviour was meant, record the replays again "
               "with tests/replay/fixtures/rerecord [build/app/jellypress] and commit them "
               "with the change; if not, the change broke the game.";
        ++played;
    }
    EXPECT_GE(played, 5);
}

}  // namespace
