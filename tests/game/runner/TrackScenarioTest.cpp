// The shipped "Level 1" played headlessly through the automation protocol: the content loads,
// and steering, gates, pressing, the band and metal cubes behave as a player would see them.
#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/content/ContentCheck.h"
#include "game/GameTypes.h"
#include "tests/scenario/ScriptAnswers.h"

namespace {

using nlohmann::json;

// Runs the script lines against the shipped press content; one parsed answer per command.
std::vector<json> play(const std::string& script) {
    return scenario::scriptAnswers(script, {});
}

// Loads the track and lets the player run (the gameplay panel is what normally starts it).
const std::string kStart =
    "load \"Level 1\"\n"
    "frames 1\n"
    "set @PlayerController isGamePlayPanelActive true\n";

json value(const std::vector<json>& answers, std::size_t i) {
    EXPECT_LT(i, answers.size());
    if (i >= answers.size()) return nullptr;
    EXPECT_TRUE(answers[i]["ok"].get<bool>()) << answers[i].dump();
    return answers[i]["value"];
}

std::string logText(const json& lines) {
    std::string all;
    for (auto& l : lines) all += l["text"].get<std::string>() + "\n";
    return all;
}

TEST(TrackScenario, ThePressContentLoadsWithoutErrors) {
    game::registerGameTypes();
    auto errors = engine::checkVariant(engine::defaultContentDir() / "games" / "press");
    for (auto& e : errors) ADD_FAILURE() << e;
}

TEST(TrackScenario, SteeringStaysWithinThePlatform) {
    auto a = play(kStart +
                  "drag 540 800 1540 800 0.5\n"  // 10 units to the right: stops at the limit
                  "field Track/Player:PlayerController follower\n"
                  "get Track/Player\n"
                  "drag 540 800 -1000 800 0.5\n"
                  "get Track/Player\n"
                  "field Track:PathFollower positionPercentage\n");
    EXPECT_EQ(value(a, 4), "Track:PathFollower");
    EXPECT_FLOAT_EQ(value(a, 5)["localPosition"][0].get<float>(), 3.5f);
    EXPECT_FLOAT_EQ(value(a, 7)["localPosition"][0].get<float>(), -3.5f);
    EXPECT_GT(value(a, 8).get<float>(), 0);  // it rode forward meanwhile
}

TEST(TrackScenario, AGatePairGivesOneBuff) {
    // Keep left: the left gate of the first pair is Power +3.
    auto a = play(kStart +
                  "drag 540 800 390 800 0.2\n"
                  "wait 2.5\n"
                  "field Track/Player:PlayerController powerInLevel\n"
                  "field \"Course/Gates 1/Left:GateController\" isDeactivated\n"
                  "field \"Course/Gates 1/Right:GateController\" isDeactivated\n"
                  "field \"Course/Gates 1/Left:GateController\" BuffAmount\n"
                  "text Track/Player/Machine/Label\n"
                  "log\n"
                  "field Track/Player:PlayerController power\n");
    // The gate's +3 grew while the machine ran over its paint line; the player got what it showed
    // when taken (the line under the shrinking gate may grow it a little more).
    float taken = value(a, 5).get<float>();
    EXPECT_GT(taken, 3);
    EXPECT_LT(taken, 3 + 0.2f * 30);
    EXPECT_TRUE(value(a, 6).get<bool>());
    EXPECT_TRUE(value(a, 7).get<bool>());
    EXPECT_GE(value(a, 8).get<float>(), taken);
    // The label counts the gate's amount as its event carried it: truncated.
    float power = value(a, 11).get<float>();
    int start = static_cast<int>(std::lround(power - taken));  // both upgrade levels + 1
    EXPECT_NEAR(power - taken, start, 1e-4f);
    EXPECT_EQ(value(a, 9), "Level " + std::to_string(start + static_cast<int>(taken)));
    EXPECT_EQ(logText(value(a, 10)).find("Cannot get the gate buffs"), std::string::npos);
}

TEST(TrackScenario, ACubeIsPressedAndItsSheetReachesTheBandsMachine) {
    // Past the first gates on the left (+3), then the red cube of power 2 at x -2.
    auto a = play(kStart +
                  "drag 540 800 390 800 0.2\n"
                  "wait 6.5\n"
                  "field \"//Cube 1:PressedObjectController\" power\n"
                  "get \"//Cube 1\"\n"
                  "find Cube\n"
                  "wait 12\n"
                  "log\n");
    EXPECT_FLOAT_EQ(value(a, 5).get<float>(), 2);
    EXPECT_EQ(value(a, 6)["tag"], "Untagged");  // pressed once
    std::string log = logText(value(a, 9));
    EXPECT_NE(log.find("\nk\n"), std::string::npos) << log;  // a sheet entered the machine
}

// The runner shot keeps the band beside the road in the frame however far the machine is steered:
// a marker on the band six units ahead of the machine shows on the screen at both edges.
TEST(TrackScenario, TheBandStaysInTheRunnerShotWhereverTheMachineSteers) {
    // Steering stops at the platform's limits, 3.5 either side.
    const std::pair<const char*, float> edges[] = {{"drag 540 800 1540 800 0.5\n", 3.5f},
                                                   {"drag 540 800 -1000 800 0.5\n", -3.5f}};
    for (const auto& [drag, side] : edges) {
        auto a = play(kStart + drag +
                      "frames 30\n"
                      "parent \"Course/Money 5\" Track/Player\n"
                      "set \"Track/Player/Money 5\" localPosition [" +
                      std::to_string(-6.15f - side) +
                      ",0.5,6]\n"
                      "frames 2\n"
                      "screen \"Track/Player/Money 5\"\n");
        EXPECT_TRUE(value(a, 8)["inView"].get<bool>()) << drag << value(a, 8).dump();
    }
}

TEST(TrackScenario, ARefusedCubeIsThrownAsideAndAMetalCubeCostsLength) {
    // Keep right through two gates and the blue cube; the purple cube is then too
    // strong (28). Then keep left for the metal cube, which costs 5 one second after it is met.
    auto a = play(kStart +
                  "drag 540 800 740 800 0.2\n"
                  "wait 9\n"
                  "field Track/Player:PlayerController power\n"
                  "wait 3\n"
                  "get \"//Cube 5\"\n"
                  "field \"//Cube 5:Rigidbody\" isKinematic\n"
                  "get \"//Cube 5/Base/Segment 0\"\n"
                  "drag 740 800 340 800 0.2\n"
                  "field Track/Player:PlayerController powerInLevel\n"
                  "wait 5\n"
                  "field Track/Player:PlayerController powerInLevel\n"
                  "find Cube\n");
    float power = value(a, 5).get<float>();
    EXPECT_GT(28 - power, 10) << "the purple cube must be too strong for this run";
    EXPECT_EQ(value(a, 7)["tag"], "Untagged");
    EXPECT_FALSE(value(a, 8).get<bool>());           // thrown
    EXPECT_TRUE(value(a, 9)["active"].get<bool>());  // not one segment squashed
    EXPECT_FLOAT_EQ(value(a, 11).get<float>() - value(a, 13).get<float>(), 5);
    for (auto& path : value(a, 14)) EXPECT_NE(path, "Course/Cube 5");
}

TEST(TrackScenario, APlayedRunEndsInTheLevelEndFieldAndCompletesTheLevel) {
    // As a player starts it: a tap on the start panel; then straight ahead to the end.
    auto a = play(
        "load \"Level 1\"\n"
        "frames 2\n"
        "tap 540 900\n"
        "panel\n"
        "wait 50\n"
        "field Track:PathFollower followSpeed\n"
        "field Track/Player:PlayerController levelEnd\n"
        "panel\n"
        "store get int Level\n");
    EXPECT_EQ(value(a, 3), "GamePlayPanel");
    EXPECT_FLOAT_EQ(value(a, 5).get<float>(), 0);  // stopped by the empty health bar
    EXPECT_TRUE(value(a, 6).get<bool>());
    EXPECT_EQ(value(a, 7), "LevelCompletedPanel");
    EXPECT_EQ(value(a, 8), 2);
}

}  // namespace
