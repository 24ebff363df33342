// The shipped content loads; a broken copy is reported with the file and the JSON path.
#include <gtest/gtest.h>

#include "ToolTestSupport.h"
#include "authoring/AuthoringCommand.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Scene.h"
#include "game/GameTypes.h"

using namespace engine;

namespace {

// Comparing the joined text with "" makes a failing test print the reported lines themselves, not
// just their number.
std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (auto& l : lines) out += l + "\n";
    return out;
}

TEST(CheckContentTest, ShippedContentLoadsAndIsInTheStableForm) {
    game::registerGameTypes();
    std::filesystem::path content = std::filesystem::path(JP_SOURCE_DIR) / "content";
    EXPECT_EQ(joined(checkContent(content)), "");
    for (const char* variant : {"press", "merge-gates", "merge-runner", "clicker", "idle"}) {
        auto dir = ContentLibrary::variantDir(content, variant);
        // The true asks for a check only, so the test never rewrites the source tree it reads.
        EXPECT_EQ(joined(tools::formatVariant(dir, true)), "") << variant;
        auto lib = std::make_shared<ContentLibrary>(dir);
        ASSERT_TRUE(lib->load()) << variant;
        Runtime rt;
        ContentLibrary::install(rt, lib);
        // Loading by build index goes through each scene in the variant's build list, and a
        // failure prints the runtime's own error.
        for (int i = 0; i < rt.sceneCountInBuild(); ++i) EXPECT_TRUE(rt.loadScene(i)) << rt.lastLoadError();
    }
    auto press = ContentLibrary(ContentLibrary::variantDir(content, "press"));
    press.load();
    // Pins the order as well as the names, since scenes are loaded by their index in this list.
    EXPECT_EQ(press.buildList(), (std::vector<std::string>{"Loader", "Level 1", "Level 2", "Level 3",
                                                           "Level 4", "Level 5", "Range"}));
}

TEST(CheckContentTest, ABrokenCopyIsReportedWithFileAndPath) {
    game::registerGameTypes();
    toolstest::ContentCopy copy;
    // A level and a template of the test's own, broken in known places.
    auto level = copy.press() / "scenes" / "Level 3.json";
    // Two separate faults: a string where a position needs three numbers, and an instance of a
    // template that is itself broken. The instance is the second child of the second object, hence
    // /objects/1/children/1 below, as JSON paths count from 0.
    copy.write(level, R"({"objects": [{"name": "A", "position": "up"},
                                      {"name": "B", "children": [{"name": "c"}, {"template": "BrokenProbe"}]}]})");
    auto tmpl = copy.press() / "templates" / "BrokenProbe.json";
    copy.write(tmpl, R"({"object": {"name": "Probe", "activ": true}})");

    // The checks below search the report for substrings, so additional lines or another order do
    // not fail the test.
    std::string report = joined(checkContent(copy.dir()));
    EXPECT_NE(report.find(level.string() + ": /objects/0/position: expected a list of 3 numbers"),
              std::string::npos)
        << report;
    EXPECT_NE(report.find(tmpl.string() + ": /object/activ: unknown key"), std::string::npos) << report;
    // The scene that uses the broken template says so, pointing at its instance.
    EXPECT_NE(
        report.find("Level 3.json: /objects/1/children/1/template: template 'BrokenProbe' did not load"),
        std::string::npos)
        << report;
}

// Without this error a mistyped content folder would yield no lines, and jp-content would take
// that for success.
TEST(CheckContentTest, AFolderWithoutVariantsIsAnError) {
    toolstest::ContentCopy copy;
    std::filesystem::remove_all(copy.dir() / "games");
    auto report = checkContent(copy.dir());
    // ASSERT rather than EXPECT, because the next line indexes report[0].
    ASSERT_EQ(report.size(), 1u);
    EXPECT_NE(report[0].find("no game variant folders"), std::string::npos);
}

}  // namespace
