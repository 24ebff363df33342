// A tester's sessions on the shipped press game: the tuning page opened with --developer, a value
// edited on it and its effect seen in play, and the shooter range opened with --scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/ScriptAnswers.h"

namespace {

using nlohmann::json;

automation::CommandLine testerLine(bool developer = true, std::string scene = {}) {
    automation::CommandLine line;
    line.session.contentDir = JP_SHIPPED_CONTENT;
    line.session.developer = developer;
    line.session.scene = std::move(scene);
    return line;
}

// Opens the page, types `speed` into playerSpeed's value row (nothing when empty), starts the
// level from the page and runs one second: how far the player got.
float distanceInASecond(const std::string& speed) {
    std::string script =
        "boot\nframes 10\nclick //DeveloperPageButton\nclick //DeveloperPage/List/playerSpeed\nframes 1\n";
    if (!speed.empty()) script += "type //Editor/Rows/Value/Field " + speed + "\n";
    script += "click //Editor/SaveButton\nclick //DeveloperPage/StartButton\nframes 60\npanel\nget //Track\n";
    auto answers = scenario::scriptAnswers(script, testerLine());
    for (const json& a : answers) EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
    EXPECT_EQ(answers.at(answers.size() - 2)["value"], "GamePlayPanel");
    return answers.back()["value"]["position"][2].get<float>();
}

TEST(TuningScenario, ASpeedEditedOnThePageMakesTheRunFaster) {
    float shipped = distanceInASecond("");
    float doubled = distanceInASecond("16");
    EXPECT_GT(shipped, 4.0f);
    EXPECT_GT(doubled, shipped * 1.5f);
}

TEST(TuningScenario, PlayersNeverSeeTheButtonTestersDo) {
    const std::string script = "boot\nframes 10\nget //DeveloperPageButton\n";
    EXPECT_FALSE(scenario::scriptAnswers(script, testerLine(false)).back()["value"]["active"].get<bool>());
    EXPECT_TRUE(scenario::scriptAnswers(script, testerLine(true)).back()["value"]["active"].get<bool>());
}

TEST(TuningScenario, TheRangeFellsItsTargetsAndThePageTunesItsShooter) {
    const std::string script =
        "boot\nframes 240\n"
        "field \"//Target 1:ObstacleController\" currentHealth\n"
        "field \"//Target 2:ObstacleController\" currentHealth\n"
        "field @ThrowablePoolManager ActiveCount\n"
        "click //DeveloperPageButton\nframes 1\nget //DeveloperPage/List\n"
        "click //DeveloperPage/List/rangePower\nframes 1\n"
        "type //Editor/Rows/Value/Field 20\nclick //Editor/SaveButton\nclick //DeveloperPage/StartButton\n"
        "frames 120\nfield @Shooter power\n"
        "field \"//Target 3:ObstacleController\" currentHealth\n";
    auto a = scenario::scriptAnswers(script, testerLine(true, "Range"));
    ASSERT_EQ(a.size(), 16u);
    EXPECT_EQ(a[0]["value"], "Range");
    EXPECT_EQ(a[2]["value"], 0.0);  // 3 hit points at power 1: down within four seconds
    EXPECT_LT(a[3]["value"].get<float>(), 5.0f);
    EXPECT_GE(a[4]["value"].get<int>(), 1);  // a ball in flight
    EXPECT_EQ(a[7]["value"]["children"],
              json({"rangeFireRate", "rangeRange", "rangePower", "rangeThrowableSpeed", "rangeMaxFireRate",
                    "rangeMaxRange", "rangeMaxPower"}));
    EXPECT_EQ(a[14]["value"], 10.0);  // the shooter caps the tuned 20 at its maximum
    EXPECT_EQ(a[15]["value"], 0.0);   // 8 hit points fall to a few shots of 10
}

TEST(TuningScenario, ThePageLeadsToTheRangeAndBackToTheLevels) {
    const std::string script =
        "boot\nframes 10\nclick //DeveloperPageButton\nclick //DeveloperPage/RangeButton\nframes 2\nscene\n"
        "click //DeveloperPageButton\ntext //DeveloperPage/RangeButton/Label\nclick "
        "//DeveloperPage/RangeButton\n"
        "frames 30\nscene\n";
    auto a = scenario::scriptAnswers(script, testerLine());
    ASSERT_EQ(a.size(), 11u);
    EXPECT_EQ(a[5]["value"], "Range");
    EXPECT_EQ(a[7]["value"], "LEVELS");
    EXPECT_EQ(a[10]["value"], "Level 1");  // through the loader, to the saved level
}

TEST(TuningScenario, ASceneOutsideTheBuildIsRefusedAtBoot) {
    auto a = scenario::scriptAnswers("boot\n", testerLine(false, "Nowhere"));
    EXPECT_FALSE(a[0]["ok"].get<bool>());
    EXPECT_NE(a[0]["error"].get<std::string>().find("no scene 'Nowhere'"), std::string::npos);
}

}  // namespace
