// The shipped merge-gate game played headlessly through the automation protocol: the content
// loads, a finger sets the board up and the wave is won or lost, a tester's values from the tuning
// page show in play, and the bot wins the three levels in a row from a fresh save.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/ContentCheck.h"
#include "game/GameTypes.h"
#include "tests/scenario/ScriptAnswers.h"

namespace {

using nlohmann::json;

std::vector<json> play(const std::string& script, bool developer = false) {
    automation::CommandLine line;
    line.session.developer = developer;
    line.session.variant = "merge-gates";
    line.session.contentDir = JP_SHIPPED_CONTENT;
    return scenario::scriptAnswers(script, line);
}

// Every answer was ok; the values in order.
std::vector<json> values(const std::vector<json>& answers) {
    std::vector<json> out;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        EXPECT_TRUE(answers[i]["ok"].get<bool>()) << "answer " << i << ": " << answers[i].dump();
        out.push_back(answers[i]["value"]);
    }
    return out;
}

// Booted and past the start panel: "Level 1" on the gameplay panel.
const std::string kPastTheStartPanel = "boot\nuntil StartPanel 5\ntap 540 900\nframes 5\n";
// The gate of version one on Holder 2 dragged to the middle lane, settled, and the wave started.
const std::string kMiddleLaneThenStart =
    "drag 540 678 540 821 0.3\n"
    "frames 20\n"
    "click Canvas/SafeArea/GamePlayPanel/StartButton\n";

bool played(const json& sounds, const std::string& clip) {
    for (auto& s : sounds)
        if (s["clip"] == clip) return true;
    return false;
}

TEST(MergeGateScenario, TheContentLoadsWithoutErrors) {
    game::registerGameTypes();
    for (auto& e : engine::checkVariant(engine::defaultContentDir() / "games" / "merge-gates"))
        ADD_FAILURE() << e;
}

// Level 1 starts with three gates of version one on the merge area's first row; the in-game
// holders stand in front of it, one per lane.
TEST(MergeGateScenario, AFingerMergesAndPlacesGatesAndTheWonWaveIsBanked) {
    auto v = values(play(kPastTheStartPanel +
                         "sounds\n"
                         "drag 418 678 540 678 0.3\n"  // Holder 1 onto Holder 2: a gate of version two
                         "frames 20\n"
                         "text \"Board/Holder 2/Merge Gate/LevelText\"\n"
                         "field \"Board/Holder 1:HolderController\" currentGate\n"
                         "drag 540 678 540 821 0.3\n"  // to the middle lane
                         "drag 662 678 336 821 0.3\n"  // the third gate to the left lane
                         "click Canvas/SafeArea/UpgradePanel/Buttons/GateButton\n"  // lands on Holder 1
                         "frames 20\n"
                         "drag 418 678 744 821 0.3\n"  // to the right lane
                         "frames 20\n"
                         "sounds\n"
                         "find Gate\n"
                         "click Canvas/SafeArea/GamePlayPanel/StartButton\n"
                         "until LevelCompletedPanel 90\n"
                         "field @MergeGateGameController moneyBanked\n"
                         "field @MergeGateGameController gatesMerged\n"
                         "wait 1.5\n"
                         "store get int Level\n"
                         "store get float TotalCurrency\n"));
    ASSERT_EQ(v.size(), 24u);
    EXPECT_EQ(v[7], "2");
    EXPECT_TRUE(v[8].is_null());
    EXPECT_TRUE(played(v[15], "clipSelect"));
    EXPECT_TRUE(played(v[15], "clipDrop"));
    EXPECT_EQ(v[16], json({"Board/Lane Holder 1/Merge Gate", "Board/Lane Holder 2/Merge Gate",
                           "Board/Lane Holder 3/Merge Gate"}));
    EXPECT_GT(v[19].get<float>(), 0);
    EXPECT_EQ(v[20], 1);
    EXPECT_EQ(v[22], 2);  // the next level
    // The first-run money less the gate's price, and what the wave paid.
    EXPECT_FLOAT_EQ(v[23].get<float>(), 60 - 20 + v[19].get<float>());
}

TEST(MergeGateScenario, AnEmptyLaneLetsTheWaveThroughAndWhatWasBrokenIsStillPaid) {
    auto v = values(play(kPastTheStartPanel + kMiddleLaneThenStart +  // the middle lane alone
                         "until GameOverPanel 90\n"
                         "field @MergeGateGameController moneyBanked\n"
                         "store get int Level\n"
                         "store get float TotalCurrency\n"
                         "analytics\n"));
    ASSERT_EQ(v.size(), 12u);
    EXPECT_GT(v[8].get<float>(), 0);
    EXPECT_EQ(v[9], 1);
    EXPECT_FLOAT_EQ(v[10].get<float>(), 60 + v[8].get<float>());
    EXPECT_EQ(v[11].back()["event"], "level_failed");
}

// Obstacle 1 leads the middle lane with 2 hit points; scaled by ten it takes twenty shots of a
// version-one gate as shipped, and one at the tuned power.
TEST(MergeGateScenario, ATesterTunesThePriceHitPointsAndPowerOnThePageAndPlaysWithThem) {
    auto edit = [](const std::string& asset, const std::string& row, const std::string& value) {
        return "click //DeveloperPage/List/" + asset + "\nframes 1\ntype \"//Editor/Rows/" + row +
               "/Field\" " + value + "\nclick //Editor/SaveButton\n";
    };
    const std::string script =
        "boot\nuntil StartPanel 5\nclick //DeveloperPageButton\nframes 1\n"
        "get //DeveloperPage/List\n" +
        edit("gateUpgrade", "Initial Price", "7") + edit("waveHitPointsScale", "Value", "10") +
        edit("gatePowerByVersion", "Value 0", "100") +
        "click //DeveloperPage/StartButton\n"
        "frames 2\n"
        "panel\n"
        "text //GateButton/Price\n"
        "text \"Wave/Obstacle 1/Label\"\n" +
        kMiddleLaneThenStart +
        "wait 12\n"
        "field \"Wave/Obstacle 1:ObstacleController\" currentHealth\n";
    auto v = values(play(script, true));
    ASSERT_EQ(v.size(), 27u);
    EXPECT_EQ(v[4]["children"],
              json({"gateUpgrade", "gatePowerByVersion", "gateRangeByVersion", "gateFireRateByVersion",
                    "waveSpeedScale", "waveHitPointsScale", "totalCurrency"}));
    EXPECT_EQ(v[19], "GamePlayPanel");
    EXPECT_EQ(v[20], "7");
    EXPECT_EQ(v[21], "20");
    EXPECT_EQ(v.back(), 0) << "one hit at power 100 broke twenty hit points before twenty shots could";
}

TEST(MergeGateScenario, WithoutItsTuningAssetsAGateHoldsFireAndTheWaveKeepsTheLevelsSpeed) {
    auto v = values(play(kPastTheStartPanel +
                         "set \"Board/Holder 2/Merge Gate:InGameGateController\" powerByVersion null\n"
                         "set @MergeGateLevelController waveSpeedScale null\n"
                         "set @MergeGateLevelController waveHitPointsScale null\n"
                         "frames 2\n"
                         "log\n" +
                         kMiddleLaneThenStart +
                         "wait 3\n"
                         "field \"Board/Lane Holder 2/Merge Gate:InGameGateController\" isArmed\n"
                         "get \"Wave/Obstacle 1\"\n"));
    ASSERT_EQ(v.size(), 15u);
    EXPECT_EQ(v[8].back()["text"],
              "Board/Holder 2/Merge Gate: InGameGateController: powerByVersion, rangeByVersion and "
              "fireRateByVersion each need a FloatListVariable asset; the gate holds fire");
    EXPECT_EQ(v[13], false);
    // Level 1's own 0.9 units a second, from z = 22, over the three seconds waited.
    EXPECT_NEAR(v[14]["position"][2].get<double>(), 22 - 0.9 * 3, 0.5);
}

TEST(MergeGateScenario, TheBotWinsTheThreeLevelsInARowFromAFreshSave) {
    auto v =
        values(play("boot\n"
                    "until StartPanel 5\n"
                    "autoplay on\n"
                    "until LevelCompletedPanel 120\n"
                    "until StartPanel 30\n"
                    "until LevelCompletedPanel 120\n"
                    "until StartPanel 30\n"
                    "until LevelCompletedPanel 120\n"
                    "scene\n"
                    "store get int Level\n"
                    "store get int GateLevel\n"));
    ASSERT_EQ(v.size(), 11u);
    EXPECT_EQ(v[8], "Level 3");
    EXPECT_EQ(v[9], 4);
    EXPECT_GT(v[10].get<int>(), 1);  // it bought gates
}

}  // namespace
