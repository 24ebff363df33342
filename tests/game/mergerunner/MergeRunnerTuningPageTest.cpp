// The runner-merge tuning page driven through the automation protocol, as a tester drives it: the
// values saved on the page show on the buy button and in the run.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/scenario/ScriptAnswers.h"

namespace {

using nlohmann::json;

TEST(MergeRunnerTuningPage, ATesterSetsAPriceAndTheRunnersSpeedAndPlaysWithThem) {
    auto edit = [](const std::string& asset, const std::string& row, const std::string& value) {
        return "click //DeveloperPage/List/" + asset + "\nframes 1\ntype \"//Editor/Rows/" + row +
               "/Field\" " + value + "\nclick //Editor/SaveButton\n";
    };
    automation::CommandLine line;
    line.session.developer = true;
    line.session.variant = "merge-runner";
    line.session.contentDir = JP_SHIPPED_CONTENT;
    const std::vector<json> answers = scenario::scriptAnswers(
        "boot\nuntil StartPanel 5\nclick //DeveloperPageButton\nframes 1\n"
        "get //DeveloperPage/List\n" +
            edit("weaponUpgrade", "Initial Price", "7") + edit("playerSpeed", "Value", "16") +
            "click //DeveloperPage/StartButton\n"
            "frames 2\n"
            "panel\n"
            "text //WeaponButton/Price\n"
            "text //MetalButton/Price\n"
            "click Canvas/SafeArea/GamePlayPanel/StartButton\n"
            "wait 1\n"
            "field Track:PathFollower followSpeed\n"
            "get Track/Player\n",
        line);
    std::vector<json> v;
    for (const json& a : answers) {
        EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
        v.push_back(a["value"]);
    }
    ASSERT_EQ(v.size(), 22u);
    EXPECT_EQ(v[4]["children"],
              json({"weaponUpgrade", "metalUpgrade", "playerSpeed", "platformLimits", "totalCurrency"}));
    EXPECT_EQ(v[15], "GamePlayPanel");
    EXPECT_EQ(v[16], "7");
    EXPECT_EQ(v[17], "10") << "the other button keeps the content's price";
    EXPECT_EQ(v[20], 16.0);
    // A second of running at the tuned speed; the content's 8 would have gone half as far.
    EXPECT_NEAR(v[21]["position"][2].get<double>(), 16, 1);
}

}  // namespace
