// The grid command writes template copies into a scene, re-runs cleanly, and never writes a
// scene that would not load.
#include <gtest/gtest.h>

#include "ToolTestSupport.h"
#include "authoring/GridCommand.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonFormat.h"
#include "engine/core/Scene.h"
#include "game/GameTypes.h"

using namespace engine;

namespace {

// Sets the command's options directly instead of parsing arguments. Each test gets its own content
// copy, so edits in one cannot reach another.
class GridCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        game::registerGameTypes();
        // A scene and template of the test's own, so the shipped levels can change freely.
        copy.write(level, R"({"objects": [{"name": "Level", "children": [{"name": "Waypoint 2"}]}]})");
        copy.write(copy.press() / "templates" / "GridProbe.json", R"({"object": {"name": "Probe"}})");
        grid.options.templateId = "GridProbe";
        grid.options.parent = "Level";
        grid.options.prefix = "Cone";
        grid.options.count = 5;
        grid.options.columns = 2;
        grid.options.spacing = {2, 3};
        grid.options.origin = {0, 1, 10};
    }
    // Loads the saved file through a fresh library and scene, so the tests see what was written
    // rather than the command's own state.
    std::vector<Vec3> conePositions() {
        ContentLibrary lib(copy.press());
        lib.load();
        Runtime rt;
        Scene scene(rt, "Level 1", 1);
        std::string error;
        EXPECT_TRUE(lib.populate(scene, error)) << error;
        std::vector<Vec3> out;
        // Counts from "Cone 1" and stops at the first missing number, so a gap in the numbering
        // would hide the cones after it.
        for (int i = 1; SceneObject* o = scene.findPath("Level/Cone " + std::to_string(i)); ++i)
            out.push_back(o->localPosition());
        return out;
    }
    toolstest::ContentCopy copy;
    tools::GridCommand grid;
    // Must stay declared after copy: members are initialised in declaration order, and this one
    // calls copy.press().
    std::filesystem::path level = copy.press() / "scenes" / "Level 1.json";
};

TEST_F(GridCommandTest, WritesCentredRowsInTheStableFormAndReRunsReplaceThem) {
    ASSERT_EQ(tools::runAuthoringCommand(grid, copy.press(), "Level 1"), std::vector<std::string>{});
    std::string text = copy.read(level);
    EXPECT_EQ(formatJson(Json::parse(text)), text);
    // Five cones in two columns make rows of 2, 2 and 1. With spacing 2 around x = 0 a full row
    // stands at -1 and 1 and the lone fifth at 0, while z goes 10, 13, 16 in steps of 3.
    EXPECT_EQ(conePositions(),
              (std::vector<Vec3>{{-1, 1, 10}, {1, 1, 10}, {-1, 1, 13}, {1, 1, 13}, {0, 1, 16}}));

    // The smaller count shows that old cones are removed: were they only overwritten, "Cone 3" to
    // "Cone 5" would still be found.
    grid.options.count = 2;
    ASSERT_EQ(tools::runAuthoringCommand(grid, copy.press(), "Level 1"), std::vector<std::string>{});
    EXPECT_EQ(conePositions(), (std::vector<Vec3>{{-1, 1, 10}, {1, 1, 10}}));
    EXPECT_NE(copy.read(level).find("\"Waypoint 2\""), std::string::npos);  // other objects stay
}

TEST_F(GridCommandTest, AFailingCommandLeavesTheFileUntouched) {
    std::string before = copy.read(level);
    grid.options.templateId = "Nope";
    auto errors = tools::runAuthoringCommand(grid, copy.press(), "Level 1");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no template 'Nope'"), std::string::npos) << errors[0];
    // The valid template is restored so that the missing parent is the only cause of the second
    // failure.
    grid.options.templateId = "GridProbe";
    grid.options.parent = "Level/Missing";
    errors = tools::runAuthoringCommand(grid, copy.press(), "Level 1");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("no object 'Level/Missing'"), std::string::npos) << errors[0];
    EXPECT_EQ(copy.read(level), before);
}

}  // namespace
