// The game killed with SIGKILL at random moments while it plays and saves: every time, the store
// file passes SQLite's full integrity check, reopens without being set aside, and holds at least
// the progress the game had reported before it died.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "GameProcess.h"
#include "TempFolder.h"

namespace {

using namespace std::chrono_literals;
using enginetest::TempFolder;
using reliability::GameProcess;

struct StoreState {
    std::string integrity;
    int level = 0;
};

StoreState readStore(const std::filesystem::path& file) {
    StoreState state;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.integrity = "cannot open: " + std::string(sqlite3_errmsg(db));
        sqlite3_close(db);
        return state;
    }
    const auto query = [&](const char* sql, auto&& row) {
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK)
            while (sqlite3_step(s) == SQLITE_ROW) row(s);
        sqlite3_finalize(s);
    };
    query("PRAGMA integrity_check", [&](sqlite3_stmt* s) {
        state.integrity += reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
    });
    query("SELECT value FROM store WHERE key = 'Level'",
          [&](sqlite3_stmt* s) { state.level = sqlite3_column_int(s, 0); });
    sqlite3_close(db);
    return state;
}

// The highest level the run reported as completed, 0 when none.
int lastCompleted(const std::string& output) {
    static const std::regex completed(R"re("level":(\d+),[^\n]*"result":"completed")re");
    int last = 0;
    for (std::sregex_iterator it(output.begin(), output.end(), completed), end; it != end; ++it)
        last = std::max(last, std::stoi((*it)[1]));
    return last;
}

TEST(CrashTest, KilledAtRandomMomentsTheStoreStaysWholeAndKeepsTheReportedProgress) {
    TempFolder dir;
    const auto store = dir / "store.sqlite";
    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // One whole run, timed, so the kills spread over a run as long as it is on this build (a
    // sanitizer build is several times slower), within a bound that keeps the test short.
    const std::vector<std::string> play = {"--headless", "--autoplay", "--levels", "2", "--store"};
    auto args = [&](const std::filesystem::path& file) {
        auto a = play;
        a.push_back(file.string());
        return a;
    };
    const auto t0 = std::chrono::steady_clock::now();
    {
        GameProcess whole(args(dir / "timing.sqlite"), {}, (dir / "err.txt").string());
        ASSERT_EQ(whole.wait(), 0) << whole.output();
    }
    const auto runMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - t0);
    std::uniform_int_distribution<int> moment(5, static_cast<int>(std::clamp<long>(runMs.count(), 50, 1200)));
    int saved = 0, advanced = 0;
    constexpr int kKills = 36;
    for (int kill = 1; kill <= kKills; ++kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        GameProcess game(args(store), {}, (dir / "err.txt").string());
        ASSERT_TRUE(game.started());
        std::this_thread::sleep_for(std::chrono::milliseconds(moment(random)));
        game.signal(SIGKILL);
        game.wait();
        const int reported = lastCompleted(game.output());
        if (!std::filesystem::exists(store)) {
            ASSERT_EQ(reported, 0) << "a level was reported but no store was written";
            continue;
        }
        const StoreState state = readStore(store);
        ASSERT_EQ(state.integrity, "ok");
        EXPECT_GE(state.level, saved) << "progress saved before was lost";
        if (reported > 0) {
            EXPECT_GE(state.level, reported + 1) << game.output();
        }
        advanced += state.level > saved;
        saved = std::max(saved, state.level);
    }
    EXPECT_GT(advanced, 0) << "no run got as far as a save";
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        EXPECT_EQ(entry.path().string().find(".corrupt-"), std::string::npos) << entry.path();
    // The game itself opens what the kills left and goes on from the saved level.
    GameProcess last({"--headless", "--autoplay", "--levels", "1", "--store", store.string()}, {},
                     (dir / "err.txt").string());
    EXPECT_EQ(last.wait(), 0) << last.output();
    EXPECT_NE(last.output().find("\"level\":" + std::to_string(std::max(saved, 1))), std::string::npos)
        << last.output();
}

}  // namespace
