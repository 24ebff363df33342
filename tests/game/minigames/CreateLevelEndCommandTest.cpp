// The create-level-end authoring command on a copy of the press variant's level-end templates.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "authoring/AuthoringCommand.h"
#include "commands/CreateLevelEndCommand.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonFile.h"
#include "engine/presentation/SceneText.h"
#include "engine/services/Authoring.h"
#include "game/GameTypes.h"
#include "game/minigames/EndGameManager.h"
#include "game/minigames/ObstacleController.h"

namespace {

namespace fs = std::filesystem;

// Runs the command against a private content folder and checks the scene file it leaves behind.
// The constructor copies the real templates and writes a minimal build list, each test writes its
// own Level 1, and run() applies the command to that scene. Results are read back as raw text and,
// in the first test, also by building the scene through the content library. Level 1 has to be
// written before run(), because the constructor lists it in build.json without creating it.
class CreateLevelEndCommandTest : public ::testing::Test {
  public:
    CreateLevelEndCommandTest() {
        game::registerGameTypes();
        // The process id keeps test programs running side by side apart. Tests in one process
        // share the path, so the destructor must empty it: copy_file throws when its target
        // already exists.
        dir = fs::temp_directory_path() / ("jp-level-end-" + std::to_string(::getpid()));
        fs::create_directories(dir / "scenes");
        fs::create_directories(dir / "templates");
        fs::path source = fs::path(JP_SOURCE_DIR) / "content/games/press/templates";
        for (const char* t :
             {"LevelEnd", "LevelEndObstacle", "LevelEndBigObstacle", "LevelEndPrize", "Runner Sheet"})
            fs::copy_file(source / (std::string(t) + ".json"),
                          dir / "templates" / (std::string(t) + ".json"));
        fs::create_directories(dir / "models");
        fs::copy_file(source / "../models/LevelEndObstacle.glb", dir / "models/LevelEndObstacle.glb");
        write("build.json", R"({"scenes": ["Loader", "Level 1", "Range"]})");
        write("scenes/Loader.json", R"({"objects": []})");
        write("scenes/Range.json", R"({"objects": []})");
    }
    ~CreateLevelEndCommandTest() override {
        engine::Authoring::setAuthoring(false);
        fs::remove_all(dir);
    }
    // The temporary stream closes at the end of the statement, so the text is on file before the
    // next call reads it.
    void write(const std::string& file, const std::string& text) { std::ofstream(dir / file) << text; }
    // Reads the bytes unchanged, whitespace included, so two results can be compared exactly. A
    // file that cannot be opened gives an empty string.
    std::string read(const std::string& file) {
        std::ifstream in(dir / file);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // A new command object per run, so nothing carries over between runs except the files. An
    // empty result means success.
    std::vector<std::string> run() {
        tools::CreateLevelEndCommand command;
        return tools::runAuthoringCommand(command, dir, "Level 1");
    }

    fs::path dir;
};

TEST_F(CreateLevelEndCommandTest, WritesTheFieldIntoTheSceneAndReplacesItOnTheNextRun) {
    write("scenes/Level 1.json", R"({"objects": [{"name": "Level", "children": [
        {"template": "LevelEnd", "position": [0, 0, 200],
         "overrides": [{"component": "EndGameManager", "fields": {"obstacleLength": 6}}]}]}]})");
    ASSERT_EQ(run(), std::vector<std::string>{});
    std::string first = read("scenes/Level 1.json");
    // The second run starts from a scene that already holds the generated field; appending instead
    // of replacing would make the text differ.
    ASSERT_EQ(run(), std::vector<std::string>{});
    EXPECT_EQ(read("scenes/Level 1.json"), first);

    engine::Runtime rt;
    engine::ContentLibrary library(dir);
    library.load();
    engine::Scene scene(rt, "Level 1", 1);
    engine::ContentErrors errors;
    ASSERT_TRUE(library.buildScene(*engine::readJsonFile(dir / "scenes/Level 1.json", errors), "Level 1",
                                   scene, errors));
    auto* manager = scene.findComponent<game::EndGameManager>(true);
    ASSERT_NE(manager, nullptr);
    engine::SceneObject& root = manager->object();
    // Floor, marker, rows 0-3 of three, the big row 4, row 5 of three, the prize.
    ASSERT_EQ(root.childCount(), 2u + 5 * 3 + 1 + 1);
    // Skips floor and marker, then rows 0 to 2 of three obstacles, to reach the first obstacle of
    // row 3. Its hit points are 10 + 15 + 6 = 31, since the step of 5 itself grows by 2 per row.
    auto* row3 = root.child(2 + 9)->getComponent<game::ObstacleController>();
    EXPECT_EQ(row3->maxHealth, 10 + 3 * 5 + 2 * 3);
    EXPECT_EQ(row3->healthText->text, "31");
    EXPECT_FLOAT_EQ(row3->object().localScale().x, 0.5f + 0.075f * 3);
    EXPECT_EQ(&row3->healthText->object(),
              row3->object().child(2));  // the reference points into its own copy
    // Row 4 starts after four rows of three and has a single obstacle: 10 + 20 + 12, plus 50 extra
    // for being big, is 92.
    auto* big = root.child(2 + 12)->getComponent<game::ObstacleController>();
    EXPECT_EQ(big->object().name(), "BigObstacle");
    EXPECT_EQ(big->maxHealth, 10 + 4 * 5 + 2 * 6 + 50);
    // The prize stands ten units past the six rows of four units, at 34.
    EXPECT_FLOAT_EQ(root.children().back()->localPosition().z, 6 * 4 + 10);
    EXPECT_TRUE(manager->highscoreSign->activeSelf());
}

TEST_F(CreateLevelEndCommandTest, SceneWithoutALevelEndIsLeftUntouched) {
    // Kept in a variable so the file can be compared with exactly what was written.
    const std::string scene = R"({"objects": [{"name": "Level"}]})";
    write("scenes/Level 1.json", scene);
    auto errors = run();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no EndGameManager"), std::string::npos);
    EXPECT_EQ(read("scenes/Level 1.json"), scene);
}

}  // namespace
