// The shipped idle content played headlessly through the automation protocol: it loads, a finger
// on the joystick walks the character to a collect zone and back to the site, and the bot wins
// every level.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "automation/bots/IdleBot.h"
#include "engine/content/ContentCheck.h"
#include "game/GameTypes.h"
#include "tests/scenario/ScriptAnswers.h"

namespace {

using nlohmann::json;

std::vector<json> play(const std::string& script, bool developer = false) {
    automation::CommandLine line;
    line.session.variant = "idle";
    line.session.contentDir = JP_SHIPPED_CONTENT;
    line.session.developer = developer;
    return scenario::scriptAnswers(script, line);
}

json value(const std::vector<json>& answers, std::size_t i) {
    EXPECT_LT(i, answers.size());
    if (i >= answers.size()) return nullptr;
    EXPECT_TRUE(answers[i]["ok"].get<bool>()) << answers[i].dump();
    return answers[i]["value"];
}

TEST(IdleScenario, TheIdleContentLoadsWithoutErrors) {
    game::registerGameTypes();
    auto errors = engine::checkVariant(engine::defaultContentDir() / "games" / "idle");
    for (auto& e : errors) ADD_FAILURE() << e;
}

TEST(IdleScenario, TheContentCheckFindsASiteNeedingWhatNoZoneMakesAZoneWithoutItsRingAndAMissingTiming) {
    namespace fs = std::filesystem;
    game::registerGameTypes();
    const fs::path root = fs::temp_directory_path() / "jp-idle-check", dir = root / "games" / "idle";
    fs::remove_all(root);
    fs::create_directories(dir);
    fs::copy(engine::defaultContentDir() / "games" / "idle", dir, fs::copy_options::recursive);
    fs::copy(engine::defaultContentDir() / "shared", root / "shared", fs::copy_options::recursive);
    const fs::path level = dir / "scenes" / "Level 1.json";
    json scene = json::parse(std::ifstream(level));
    for (json& o : scene["objects"]) {
        if (o["name"] == "GameController") o["components"][0]["fields"]["resourceCreationTime"] = nullptr;
        if (o["name"] == "Map")
            for (json& c : o["children"])
                if (c.value("name", "") == "Wood Zone") {
                    c["overrides"][0]["fields"]["resourceData"] = "gem";
                    c["overrides"].push_back({{"component", "CollectZoneController"},
                                              {"fields", {{"zoneSpriteRenderer", nullptr}}}});
                }
    }
    std::ofstream(level) << scene.dump(2);
    std::string all;
    for (auto& e : engine::checkVariant(dir)) all += e + "\n";
    EXPECT_NE(all.find("Level 1.json: Map/Hut: no collect zone makes 'wood'"), std::string::npos) << all;
    EXPECT_NE(all.find("Level 1.json: Map/Wood Zone: the zone has no zoneSpriteRenderer (its ring)"),
              std::string::npos)
        << all;
    EXPECT_NE(all.find("Level 1.json: GameController: no resourceCreationTime asset"), std::string::npos)
        << all;
    EXPECT_EQ(all.find("Level 2.json"), std::string::npos) << all;
    fs::remove_all(root);
}

TEST(IdleScenario, TheJoystickWalksTheCharacterToAZoneAndBackToTheSite) {
    // The joystick floats: its centre is where the finger went down. The character starts at
    // (0, 0, 1), the wood zone lies at (-3, 0, -2) and the hut at (0, 0, 5).
    auto a = play(
        "load \"Level 1\"\n"
        "frames 2\n"
        "tap 540 900\n"
        "get Canvas/SafeArea/GamePlayPanel/IdleJoystick\n"
        "down 540 500\n"
        "frames 1\n"
        "move 434 394\n"  // down and left: toward the wood zone
        "wait 0.75\n"
        "up\n"
        "frames 1\n"
        "get //Player\n"
        "wait 3\n"
        "field //Player:IdlePlayerController collectedResources\n"
        "down 540 500\n"
        "frames 1\n"
        "move 599 638\n"  // up and a little right: to the hut
        "wait 1.35\n"
        "up\n"
        "wait 3\n"
        "field Map/Hut:GenerateZoneController neededResources\n"
        "field //Player:IdlePlayerController collectedResources\n"
        "field \"Map/Wood Zone:CollectZoneController\" ringArc\n"
        "sounds\n");
    EXPECT_TRUE(value(a, 3)["active"].get<bool>());  // shown once the gameplay panel is
    json at = value(a, 10)["position"];
    EXPECT_NEAR(at[0].get<float>(), -3, 0.3f);
    EXPECT_NEAR(at[2].get<float>(), -2, 0.3f);
    EXPECT_EQ(value(a, 12).size(), 6u);  // a full stack after the ring and six carries
    json needs = value(a, 19);
    EXPECT_EQ(needs[0]["resource"], "wood");
    EXPECT_EQ(needs[0]["need"], 0);  // four of the six woods delivered
    EXPECT_EQ(needs[1]["need"], 2);
    EXPECT_EQ(value(a, 20).size(), 2u);
    EXPECT_FLOAT_EQ(value(a, 21).get<float>(), 360);  // whole again once the character left
    int pickups = 0, drops = 0;
    for (auto& played : value(a, 22)) {
        pickups += played["clip"] == "clipPickup";
        drops += played["clip"] == "clipDrop";
    }
    EXPECT_EQ(pickups, 6);
    EXPECT_EQ(drops, 4);
}

TEST(IdleScenario, ATesterTunesSpeedCapacityAndProductionOnThePageAndPlaysWithThem) {
    // Twice the shipped speed reaches the wood zone in half the time; the stone zone, untouched,
    // fills up long before the shipped half second per resource could; the stack stops at two.
    auto tune = [](const std::string& asset, const std::string& value) {
        return "click //DeveloperPage/List/" + asset + "\nframes 1\ntype //Editor/Rows/Value/Field " + value +
               "\nclick //Editor/SaveButton\n";
    };
    auto a =
        play("load \"Level 1\"\nframes 2\nclick //DeveloperPageButton\nframes 1\nget //DeveloperPage/List\n" +
                 tune("playerSpeed", "12") + tune("maxResourceCapacity", "2") +
                 tune("resourceCreationTime", "0.1") +
                 "click //DeveloperPage/StartButton\nframes 1\npanel\n"
                 "down 540 500\nframes 1\nmove 434 394\nwait 0.375\nup\nframes 1\nget //Player\n"
                 "wait 1.5\nfield \"Map/Stone Zone:CollectZoneController\" createdResources\n"
                 "wait 2\nfield //Player:IdlePlayerController collectedResources\n",
             true);
    ASSERT_EQ(a.size(), 31u);
    EXPECT_EQ(value(a, 4)["children"],
              json({"playerSpeed", "maxResourceCapacity", "resourceCreationTime", "totalCurrency"}));
    EXPECT_EQ(value(a, 19), "GamePlayPanel");
    json at = value(a, 26)["position"];
    EXPECT_NEAR(at[0].get<float>(), -3, 0.4f);
    EXPECT_NEAR(at[2].get<float>(), -2, 0.4f);
    EXPECT_EQ(value(a, 28).size(), 8u) << "the zone is full";
    EXPECT_EQ(value(a, 30).size(), 2u);
}

TEST(IdleBotSight, NeedLabelsAndTheStackOnTheBackAreReadAsAPlayerReadsThem) {
    using automation::IdleBot;
    struct {
        const char* label;
        const char* resource;
        int amount;
    } needs[] = {
        {"Wood 3", "Wood", 3}, {"Big Rock 12", "Big Rock", 12}, {"Gem 0", "Gem", 0}, {"Wood -1", "Wood", -1}};
    for (auto& n : needs) {
        auto need = IdleBot::parseNeed(n.label);
        ASSERT_TRUE(need) << n.label;
        EXPECT_EQ(need->resource, n.resource);
        EXPECT_EQ(need->amount, n.amount);
    }
    for (const char* title : {"Hut", "Wood x", "Wood ", " 3"})
        EXPECT_FALSE(IdleBot::parseNeed(title)) << title;

    // The character at (500, 500), 100 pixels a unit: two on its back (the upper one nearer the
    // camera that looks down), one in the zone's pile two units to the right, one on the ground.
    auto seenAs = [](const char* tag, engine::Vec2 at, float depth) {
        automation::VisibleObject o;
        o.tag = tag, o.screen = at, o.depth = depth, o.unitPixels = 100;
        return o;
    };
    auto player = seenAs("Player", {500, 500}, 10);
    auto zone = seenAs("Zone", {720, 480}, 10.5f);
    std::vector<automation::VisibleObject> seen = {
        player, seenAs("Resource", {520, 540}, 10), seenAs("Resource", {530, 800}, 8.5f),
        seenAs("Resource", {700, 520}, 10.5f), seenAs("Resource", {300, 450}, 10)};
    EXPECT_EQ(IdleBot::carriedCount(seen, player), 2);
    EXPECT_EQ(IdleBot::pileOf(seen, zone, player), 1);
}

class IdleLevel : public ::testing::TestWithParam<int> {};

TEST_P(IdleLevel, TheBotFinishesEverySiteAndTheLevelCompletes) {
    const int n = GetParam();
    auto a = play("store set float Version 1\nstore set int Level " + std::to_string(n) + "\nload \"Level " +
                  std::to_string(n) +
                  "\"\n"
                  "frames 2\n"
                  "autoplay on\n"
                  "until LevelCompletedPanel 120\n"
                  "autoplay off\n"
                  "store get int Level\n"
                  "analytics\n");
    value(a, 5);
    EXPECT_EQ(value(a, 7), n + 1);
    json events = value(a, 8);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back()["event"], "level_completed");
}

INSTANTIATE_TEST_SUITE_P(Shipped, IdleLevel, ::testing::Values(1, 2, 3));

// Switched on before the loader has brought the level, the bot still plays the level's mode.
TEST(IdleScenario, AutoplayRightAfterBootPlaysTheLevelThatLoadsNext) {
    auto a = play("boot\nautoplay on\nuntil LevelCompletedPanel 120\n");
    value(a, 2);
}

}  // namespace
