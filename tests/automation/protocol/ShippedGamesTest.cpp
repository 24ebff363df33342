// The protocol's reach on the shipped games: operations, every object of a kind, assets, tweens and
// screen points, on the real content.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "automation/run/HeadlessRun.h"
#include "tests/scenario/ScriptAnswers.h"

namespace {

using nlohmann::json;

// The answer lines of a script on a shipped variant.
std::vector<json> answers(const std::string& variant, const std::string& script) {
    automation::CommandLine line;
    line.session.variant = variant;
    line.session.contentDir = JP_SHIPPED_CONTENT;
    return scenario::scriptAnswers(script, line);
}

// The values of a script's answers; each must be ok.
std::vector<json> values(const std::string& variant, const std::string& script) {
    std::vector<json> v;
    for (const json& answer : answers(variant, script)) {
        EXPECT_TRUE(answer["ok"].get<bool>()) << answer.dump();
        v.push_back(answer["value"]);
    }
    return v;
}

TEST(ShippedGames, TheClickerMergesBallsCalledByName) {
    auto v = values("clicker", R"(boot
until StartPanel 5
call @MergeClickerGameController CanMerge
call @MergeClickerGameController CreateBall one 0 0 0
call GameController CreateBall one 0 0 0
find @BallController
call @MergeClickerGameController CanMerge
call @MergeClickerGameController MergeBalls
frames 1
tweens @BallController#1
screen @BallController#0
wait 1
find @BallController
field @BallController#0 ballLevel
)");
    ASSERT_EQ(v.size(), 14u);
    EXPECT_EQ(v[2], false);
    EXPECT_EQ(v[3], true);
    EXPECT_EQ(v[5], json::parse(R"(["Ball","Ball"])"));  // one path for both: #k tells them apart
    EXPECT_EQ(v[6], true);
    EXPECT_EQ(v[7], true);
    ASSERT_EQ(v[9].size(), 1u);  // the second ball flies to the meeting point
    EXPECT_EQ(v[9][0]["kind"], "move");
    EXPECT_EQ(v[10]["inView"], true);
    EXPECT_EQ(v[12].size(), 1u);
    EXPECT_EQ(v[13], "two");
}

TEST(ShippedGames, ThePressGameStartsByOperationAndTunesItsAssets) {
    auto v = values("press", R"(boot
until StartPanel 5
asset list UpgradeVariable
asset get pressUpgrade InitialPrice
asset set pressUpgrade InitialPrice 80
asset get pressUpgrade
load "Level 2"
until StartPanel 5
find "Course/Gates 1:GateController"
call "@GateController#1" GetBuffAmount
screen //Player
call @StartPanel StartGameButtonClicked
panel
)");
    ASSERT_EQ(v.size(), 13u);
    EXPECT_EQ(
        v[2],
        json::parse(
            R"([{"id":"powerUpgrade","type":"UpgradeVariable"},{"id":"pressUpgrade","type":"UpgradeVariable"}])"));
    EXPECT_EQ(v[3], 100.0);
    EXPECT_EQ(v[5]["fields"]["InitialPrice"], 80.0);
    EXPECT_EQ(v[8].size(), 2u);
    EXPECT_TRUE(v[9].is_number());
    EXPECT_EQ(v[10]["inView"], true);
    EXPECT_EQ(v[12], "GamePlayPanel");
}

TEST(ShippedGames, AnAssetFieldRefusesANumberBeyondItsRange) {
    auto a = answers("press", R"(asset set pressUpgrade UpgradeMaxLevel 1e30
asset set pressUpgrade InitialPrice 1e39
asset get pressUpgrade
)");
    ASSERT_EQ(a.size(), 3u);
    EXPECT_EQ(a[0]["error"],
              "line 1: field 'UpgradeMaxLevel' of UpgradeVariable 'pressUpgrade': expected an integer from "
              "-2147483648 to 2147483647");
    EXPECT_EQ(a[1]["error"],
              "line 2: field 'InitialPrice' of UpgradeVariable 'pressUpgrade': expected a number from "
              "-3.4028235e38 to 3.4028235e38");
    // The refused values changed nothing.
    EXPECT_EQ(a[2]["value"]["fields"]["UpgradeMaxLevel"], -1);
    EXPECT_EQ(a[2]["value"]["fields"]["InitialPrice"], 100.0);
}

}  // namespace
