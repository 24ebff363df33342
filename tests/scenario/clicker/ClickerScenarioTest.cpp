// The shipped clicker played through the automation protocol and the timed autoplay: the balls
// earn on every landing, more for higher levels and twice as fast while tapped; the board and the
// money survive a restart of the program; the bot reaches a ball of level five.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "automation/run/HeadlessRun.h"
#include "tests/scenario/ScriptAnswers.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

automation::CommandLine clickerLine(const std::string& store = {}) {
    automation::CommandLine line;
    line.headless = true;
    line.session.variant = "clicker";
    line.session.contentDir = JP_SHIPPED_CONTENT;
    line.session.storePath = store;
    return line;
}

// The values of every answer, which must all have been ok.
std::vector<json> values(const std::string& script, const automation::CommandLine& line) {
    // Answer i belongs to command i of the script, so the tests find an answer by counting script
    // lines. EXPECT lets the loop go on after a failed command, which keeps that numbering.
    std::vector<json> out;
    for (const json& a : scenario::scriptAnswers(script, line)) {
        EXPECT_TRUE(a["ok"].get<bool>()) << a.dump();
        out.push_back(a["value"]);
    }
    return out;
}

// A saved board and money, the game started, and a phase of play.
std::string withBoard(const std::string& balls, const std::string& free, const std::string& play) {
    // The store is filled before boot, so the game starts from this saved state. These lines are
    // six commands, so the first command of `play` is answer 6. A board entry is slot:level, both
    // counted from zero: "0:2" is a level-three ball on the first slot.
    return "store set float Version 1\n"
           "store set float TotalCurrency 0\n"
           "store set string ClickerBalls \"" +
           balls +
           "\"\n"
           "store set string ClickerFreeSlots \"" +
           free +
           "\"\n"
           "boot\n"
           "until StartPanel 5\n" +
           play;
}

// Returns the money one ball makes in twenty seconds of play. The money starts at 0 and is read
// again just before the tap that starts the play, so the final total is the income itself.
double earned(const std::string& ballLevel, bool tapping) {
    std::string play = "wait 4\nstore get float TotalCurrency\ntap 540 900\nframes 2\n";
    // Tapping adds a click, and so an answer, before each of the twenty waits. The number of
    // answers depends on `tapping`, which is why the total is read from the back.
    for (int s = 0; s < 20; ++s)
        play += std::string(tapping ? "click @ClickerGamePlayPanel.screenPressButton\n" : "") + "wait 1\n";
    play += "store get float TotalCurrency\n";
    // After the six commands of withBoard, answer 6 is the four-second wait and answer 7 the first
    // reading of the money.
    auto v = values(withBoard("0:" + ballLevel, "9,8,7,6,5,4,3,2,1", play), clickerLine());
    EXPECT_EQ(v[7].get<double>(), 0) << "nothing is earned before the game is played";
    return v.back().get<double>();
}

TEST(ClickerScenario, BallsEarnByLevelOnEveryLandingAndTwiceAsFastWhileTapped) {
    // Each call is a separate run from a fresh script, differing only in level or tapping, so the
    // totals compare as ratios. The level-three run must match exactly, while the tapped one may
    // lie between 1.75 and 2.25 times the plain one.
    const double one = earned("0", false), three = earned("2", false), tapped = earned("0", true);
    EXPECT_GT(one, 10) << "a ball of level one lands about once a second";
    EXPECT_DOUBLE_EQ(three, 8 * one) << "the same landings at the content's income of level three";
    EXPECT_NEAR(tapped / one, 2, 0.25) << "tapping doubles the bounces";
}

TEST(ClickerScenario, ATesterTunesTheIncomeAndAPriceOnThePageAndPlaysWithThem) {
    automation::CommandLine line = clickerLine();
    line.session.developer = true;
    // Each editor is saved before the next value is opened, and play starts from the page last, so
    // it begins with both edits in place.
    const std::string page =
        "click //DeveloperPageButton\nframes 1\nget //DeveloperPage/List\n"
        "click //DeveloperPage/List/ballIncome\nframes 1\ntype \"//Editor/Rows/Value 0/Field\" 100\n"
        "click //Editor/SaveButton\n"
        "click //DeveloperPage/List/addBallUpgrade\nframes 1\ntype \"//Editor/Rows/Initial Price/Field\" 7\n"
        "click //Editor/SaveButton\n"
        "click //DeveloperPage/StartButton\nframes 2\npanel\ntext //AddBallButton/Price\n"
        "wait 20\nstore get float TotalCurrency\n";
    auto v = values(withBoard("0:0", "9,8,7,6,5,4,3,2,1", page), line);
    // Answer 8 is the `get` of the list: six commands of withBoard, then the click and the frame.
    EXPECT_EQ(v[8]["children"], json({"addBallUpgrade", "mergeUpgrade", "ballIncome", "totalCurrency"}));
    EXPECT_EQ(v[v.size() - 4], "ClickerGamePlayPanel");
    EXPECT_EQ(v[v.size() - 3], "7");
    const double total = v.back().get<double>();
    EXPECT_GE(total, 1000) << "ten landings or more, each paying the tuned 100 instead of 1";
    EXPECT_EQ(std::fmod(total, 100), 0) << "every landing paid the tuned value";
}

TEST(ClickerScenario, ARestartedProgramFindsTheBallsAndTheMoneyAsTheyWere) {
    // The process id keeps test processes running at the same time apart, and clearing the folder
    // first keeps an earlier store out of the run.
    const fs::path folder = fs::temp_directory_path() / ("jp-clicker-restart-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    const std::string store = (folder / "store.sqlite").string();
    auto first = values(
        "store set float Version 1\nstore set float TotalCurrency 1000\nboot\nuntil StartPanel 5\n"
        "tap 540 900\nframes 2\n"
        "click //AddBallButton\nclick //AddBallButton\nclick //AddBallButton\nclick //MergeButton\nwait 1.5\n"
        "store get float TotalCurrency\nfind Ball\nstore get string ClickerBalls\n"
        "field @MergeClickerGameController availablePositions\n",
        clickerLine(store));
    // The last four answers are the money, the found balls, the saved board and the free slots.
    // Three balls added and two of them merged leave two.
    const std::size_t n = first.size();
    const double money = first[n - 4].get<double>();
    ASSERT_EQ(first[n - 3].size(), 2u);
    // The two oldest ones merged into the second slot; the third one stays on the third.
    ASSERT_EQ(first[n - 2], "2:0,1:1");

    // This run sets nothing in the store, so the board and money it finds come from the first
    // run's file. It does not tap to start the play either, so the money must still be exact.
    auto second = values(
        "boot\nuntil StartPanel 5\nstore get float TotalCurrency\nfind Ball\n"
        "text //Ball/Label\nfield //Ball:BallController movementStartPos\nfield //Ball:BallController "
        "ballLevel\n"
        "field @MergeClickerGameController availablePositions\nstore get string ClickerBalls\n"
        "field @MergeClickerGameController ballsInGame\n",
        clickerLine(store));
    EXPECT_EQ(second[2].get<double>(), money);
    EXPECT_EQ(second[3].size(), 2u);
    EXPECT_EQ(second[4], "one");  // rebuilt level by level: the one first
    // The first ball found is the level-one ball, saved as 2:0, so this is its place on slot 2.
    EXPECT_EQ(second[5], json::parse("[-1.0, 0.5, 0.0]"));
    EXPECT_EQ(second[6], "one");
    EXPECT_EQ(second[7], first[n - 1]) << "the same free slots, in the same order";
    EXPECT_EQ(second[8], "2:0,1:1");
    EXPECT_EQ(second[9], json::parse(R"([["Ball"], ["Ball"], [], [], []])"))
        << "a one and a two in the scene";
    fs::remove_all(folder);
}

TEST(ClickerScenario, TheBotReachesLevelFiveInFifteenMinutesWithTheIncomeGrowing) {
    const fs::path folder = fs::temp_directory_path() / ("jp-clicker-bot-" + std::to_string(::getpid()));
    fs::remove_all(folder);
    automation::CommandLine line = clickerLine((folder / "fresh.sqlite").string());
    line.autoplay = true;
    line.seconds = 900;
    std::ostringstream out, err;
    ASSERT_EQ(automation::runAutoplayLevels(line, out, err), 0) << err.str();
    std::vector<json> lines;
    std::istringstream in(out.str());
    for (std::string l; std::getline(in, l);) lines.push_back(json::parse(l));
    // 900 seconds give fifteen lines, one a minute, and the summary is the sixteenth.
    ASSERT_EQ(lines.size(), 16u) << out.str();
    EXPECT_EQ(lines[0]["minute"], 1);
    const json& summary = lines.back();
    EXPECT_EQ(summary["highestLevel"], "five") << out.str();
    EXPECT_LT(summary["fiveAt"].get<double>(), 900);
    // Index 14 is the fifteenth minute, compared here with the first.
    EXPECT_GT(lines[14]["earned"].get<double>(), 5 * lines[0]["earned"].get<double>()) << out.str();
    EXPECT_GT(summary["taps"].get<int>(), 600) << "the bot keeps tapping";
    fs::remove_all(folder);
}

}  // namespace
