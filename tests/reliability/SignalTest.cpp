// SIGTERM and SIGINT end a headless run cleanly: what was saved is on disk, the temporary store
// folder is gone, and the status says which signal stopped it.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "GameProcess.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using enginetest::TempFolder;
using reliability::GameProcess;

// Waits until the output holds `lines` lines (or a few seconds pass).
const std::string& waitForLines(GameProcess& game, std::size_t lines) {
    const auto until = std::chrono::steady_clock::now() + 10s;
    while (std::chrono::steady_clock::now() < until) {
        const std::string& out = game.output(20ms);
        if (static_cast<std::size_t>(std::count(out.begin(), out.end(), '\n')) >= lines) break;
    }
    return game.output();
}

TEST(SignalTest, TermDuringAScriptOnAPipeEndsItAndRemovesItsTemporaryStore) {
    TempFolder dir;
    fs::create_directories(dir / "tmp");
    GameProcess game({"--headless", "--script", "-"}, {"TMPDIR=" + (dir / "tmp").string()},
                     (dir / "err.txt").string());
    ASSERT_TRUE(game.started());
    game.send("store set int Level 7\nstore save\n");  // the pipe stays open: the script waits
    waitForLines(game, 2);
    EXPECT_FALSE(fs::is_empty(dir / "tmp"));  // the run's temporary store folder
    game.signal(SIGTERM);
    EXPECT_EQ(game.wait(), 128 + SIGTERM);
    EXPECT_TRUE(fs::is_empty(dir / "tmp"));
}

TEST(SignalTest, IntDuringAutoplayKeepsTheSavedLevelAndTheFileWhole) {
    TempFolder dir;
    const auto store = dir / "store.sqlite";
    GameProcess game({"--headless", "--autoplay", "--levels", "50", "--store", store.string()}, {},
                     (dir / "err.txt").string());
    ASSERT_TRUE(game.started());
    waitForLines(game, 1);  // the first level is done and saved
    game.signal(SIGINT);
    EXPECT_EQ(game.wait(), 128 + SIGINT) << game.output();
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM store WHERE key = 'Level'", -1, &s, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(s), SQLITE_ROW);
    EXPECT_GE(sqlite3_column_int(s, 0), 2);
    sqlite3_finalize(s);
    sqlite3_close(db);
    EXPECT_FALSE(fs::exists(dir / "store.sqlite-wal")) << "the store was not closed";
}

}  // namespace
