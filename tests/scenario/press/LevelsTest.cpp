// The five shipped press levels played by the bot through the automation protocol: each is won at
// its level end, with the band, the level bar, the plane row and the cookie run working on the way,
// and the level after the last one is the first again with the level number going on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/scenario/ScriptAnswers.h"

namespace {

using nlohmann::json;

constexpr float kBotDt = 1.0f / 30;  // the bot plays as well at 30 frames a second, in half the time

// Runs the script on the shipped content with a fresh store; one parsed answer per command.
std::vector<json> play(const std::string& script, float dt = kBotDt) {
    automation::CommandLine line;
    line.session.contentDir = JP_SHIPPED_CONTENT;
    line.session.dt = dt;
    return scenario::scriptAnswers(script, line);
}

// Starts "Level <n>" at saved level `level` and lets the bot play it up to the level-completed panel.
std::string botPlays(int n, int level) {
    return "store set float Version 1\n"
           "store set int Level " +
           std::to_string(level) + "\nload \"Level " + std::to_string(n) +
           "\"\n"
           "frames 2\n"
           "tap 540 900\n"
           "autoplay on\n"
           "until LevelCompletedPanel 150\n"
           "autoplay off\n";
}

// The answers after the prefix, which must all have been ok.
std::vector<json> checked(const std::vector<json>& answers, std::size_t from = 0) {
    std::vector<json> values;
    for (std::size_t i = 0; i < answers.size(); ++i) {
        EXPECT_TRUE(answers[i]["ok"].get<bool>()) << "answer " << i << ": " << answers[i].dump();
        if (i >= from) values.push_back(answers[i]["value"]);
    }
    return values;
}

std::string errorsIn(const json& logLines) {
    std::string errors;
    for (auto& l : logLines)
        if (l["level"] == "error") errors += l["text"].get<std::string>() + "\n";
    return errors;
}

constexpr std::size_t kBotPrefix = 8;  // commands of botPlays

// One case per level, so the levels play side by side.
class PressLevel : public ::testing::TestWithParam<int> {};

TEST_P(PressLevel, TheBotWinsItAtItsLevelEndAndTheHighscoreIsSaved) {
    const int n = GetParam();
    auto v = checked(play(botPlays(n, n) + "wait 1\n"  // the marker's move and its save
                                           "store get int Level\n"
                                           "store get float HighscoreZPos\n"
                                           "get LevelEnd\n"
                                           "get LevelEnd/Highscore\n"
                                           "text LevelEnd/Highscore/Text\n"
                                           "field Station/LevelBar:LevelBarController level\n"
                                           "text Station/LevelBar/Caption\n"
                                           "find Plane\n"
                                           "log\n"),
                     kBotPrefix);
    ASSERT_EQ(v.size(), 10u);
    EXPECT_EQ(v[1], n + 1);
    // The machine stopped beyond the first row: the marker moved up to that obstacle and its
    // place along the field was saved and shown.
    float saved = v[2].get<float>();
    EXPECT_GT(saved, 0);
    EXPECT_FLOAT_EQ(v[4]["position"][2].get<float>(), v[3]["position"][2].get<float>() + saved);
    EXPECT_EQ(v[5], std::to_string(static_cast<int>(saved)));
    // The sheets filled the bar past its first level and rolled out planes.
    EXPECT_GE(v[6].get<int>(), 2);
    EXPECT_EQ(v[7], "LEVEL " + std::to_string(v[6].get<int>()));
    EXPECT_FALSE(v[8].empty());
    EXPECT_EQ(errorsIn(v[9]), "");
}

INSTANTIATE_TEST_SUITE_P(Shipped, PressLevel, ::testing::Range(1, 6),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(PressLevels, TheCookieRunPaysAndHandsTheRunBackToTheMachine) {
    // Watch Level 1 every few frames: whether the cutter rides the track, the machine's model,
    // the bank and the sounds.
    std::string script = botPlays(1, 1);
    script.resize(script.find("until"));
    constexpr int kPolls = 500, kProbes = 5;
    for (int i = 0; i < kPolls; ++i)
        script +=
            "frames 3\nget Track/MiniGameRunner\nget Track/Player/#0\nstore get float "
            "TotalCurrency\nsounds\n";
    auto a = play(script);
    const std::size_t prefix = 6;
    ASSERT_EQ(a.size(), prefix + kPolls * kProbes);
    auto poll = [&](int i, int probe) -> const json& { return a[prefix + i * kProbes + probe]; };
    auto cutterRides = [&](int i) { return poll(i, 1)["ok"].get<bool>(); };

    int begin = 0;
    while (begin < kPolls && !cutterRides(begin)) ++begin;
    ASSERT_LT(begin, kPolls) << "the cutter never took over";
    int end = begin;
    while (end < kPolls && cutterRides(end)) ++end;
    ASSERT_LT(end, kPolls) << "the cutter never handed the run back";

    EXPECT_FALSE(poll(begin, 2)["value"]["active"].get<bool>());  // the machine hides meanwhile
    EXPECT_TRUE(poll(end, 2)["value"]["active"].get<bool>());
    int cookies = 0;
    for (int i = begin; i <= end; ++i)
        for (auto& s : poll(i, 4)["value"]) cookies += s["clip"] == "clipPop";
    EXPECT_GE(cookies, 3);
    // Each cookie pays the base amount of 2, twice or three times that farther right; banking
    // trails the stamp a little.
    const int settled = std::min(end + 10, kPolls - 1);
    float paid = poll(settled, 3)["value"].get<float>() - poll(begin, 3)["value"].get<float>();
    EXPECT_GE(paid, 2.0f * cookies);
    EXPECT_LE(paid, 6.0f * cookies);
}

TEST(PressLevels, AfterTheLastLevelComesTheFirstWithTheLevelNumberGoingOn) {
    auto v = checked(play(botPlays(5, 5) +
                          "wait 1\n"
                          "click @LevelCompletedPanel.nextLevelButton\n"
                          "scene\n"
                          "store get int Level\n"
                          "frames 2\n"
                          // Level 6 is one growth step in: gates and obstacles are twice as strong.
                          "field LevelEnd/#2:ObstacleController maxHealth\n"
                          "field \"Course/Gates 1/Left:GateController\" BuffAmount\n"
                          "field \"Course/Obstacle 1:ObstacleController\" maxHealth\n" +
                          botPlays(1, 6).substr(botPlays(1, 6).find("tap")) + "store get int Level\n"),
                     kBotPrefix);
    ASSERT_EQ(v.size(), 13u);
    EXPECT_EQ(v[2], "Level 1");
    EXPECT_EQ(v[3], 6);
    EXPECT_FLOAT_EQ(v[5].get<float>(), 4);
    EXPECT_FLOAT_EQ(v[6].get<float>(), 6);
    EXPECT_FLOAT_EQ(v[7].get<float>(), 6);
    EXPECT_EQ(v[12], 7);  // and it is won as well
}

}  // namespace
