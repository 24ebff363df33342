#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "game/session/SessionPaths.h"

namespace {

namespace fs = std::filesystem;

TEST(SessionPaths, SearchOrderIsEnvThenInstallPrefixThenBuildTreeWalk) {
    EXPECT_EQ(
        game::contentSearchPlaces("/opt/jp/bin", "/my/content"),
        (std::vector<std::string>{"/my/content", "/opt/jp/share/jellypress/content", "/opt/jp/bin/content",
                                  "/opt/jp/content", "/opt/content", "/content"}));
    // The walk stops at the root rather than repeating it.
    EXPECT_EQ(game::contentSearchPlaces("/bin", ""),
              (std::vector<std::string>{"/share/jellypress/content", "/bin/content", "/content"}));
    EXPECT_TRUE(game::contentSearchPlaces("", "").empty());
}

// An install prefix wins over a content folder further up, and a build tree's linked content/ is
// found from its executables two folders down; folders without games/ are passed over.
TEST(SessionPaths, FirstContentRootPicksTheInstallOrTheBuildTree) {
    const fs::path root = game::makeTemporaryFolder();
    ASSERT_FALSE(root.empty());
    fs::create_directories(root / "prefix/bin");
    fs::create_directories(root / "prefix/share/jellypress/content/games");
    fs::create_directories(root / "content/games");
    fs::create_directories(root / "build/tests/unit");
    fs::create_directories(root / "build/content");  // no games/: not a content root
    fs::create_directories(root / "bare/bin");

    EXPECT_EQ(game::firstContentRoot(game::contentSearchPlaces((root / "prefix/bin").string(), "")),
              (root / "prefix/share/jellypress/content").string());
    EXPECT_EQ(game::firstContentRoot(game::contentSearchPlaces((root / "build/tests/unit").string(), "")),
              (root / "content").string());
    fs::create_directories(root / "build/content/games");
    EXPECT_EQ(game::firstContentRoot(game::contentSearchPlaces((root / "build/tests/unit").string(), "")),
              (root / "build/content").string());
    fs::remove_all(root / "content");
    EXPECT_EQ(game::firstContentRoot(game::contentSearchPlaces((root / "bare/bin").string(), "")), "");
    fs::remove_all(root);
}

TEST(SessionPaths, NotFoundMessageListsEveryPlace) {
    const std::string message = game::contentNotFoundMessage();
    EXPECT_NE(message.find("--content DIR"), std::string::npos);
    for (const std::string& place : game::contentSearchPlaces())
        EXPECT_NE(message.find(place), std::string::npos);
}

}  // namespace
