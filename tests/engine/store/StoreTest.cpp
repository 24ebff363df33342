/*
 * Checks a key-value store that keeps its values in memory and saves them to an SQLite file.
 * Changes are staged until save, which hands them to a background writer; flush waits for that
 * writer and tells whether all went well, and the destructor waits too. Most tests therefore write
 * in an inner scope, let the store go and open a second one on the same path to see what reached
 * the disk. The rest cover damaged, locked, read-only and unreachable files, and the default path.
 */
#include "engine/store/Store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>

#include "TempFolder.h"

using namespace engine;
using enginetest::TempFolder;

namespace {

struct StoreTest : ::testing::Test {
    TempFolder dir;
    std::filesystem::path file = dir / "save" / "store.sqlite";
    Log log;
    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
    StoreTest() { log.addSink(capture); }

    // A new Store on the same path shares no memory with the earlier one, so what it returns came
    // from the file.
    std::unique_ptr<Store> open() { return std::make_unique<Store>(file, log); }
    // Counts errors only, because some tests also expect other lines in the log.
    std::size_t errors() const {
        std::size_t n = 0;
        for (const auto& l : capture->lines()) n += l.level == LogLevel::Error;
        return n;
    }
};

// The ASSERT macros return from the function they stand in, which must be void. A failure here
// ends the helper, not the calling test.
void makeSqlite(const std::filesystem::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// A file with our schema holding one hand-made row.
void makeStoreWithRow(const std::filesystem::path& path, const std::string& row) {
    // Both numbers have to match what Store accepts. Otherwise the file would be set aside for its
    // header and the hand-made row would never be looked at. The row is pasted in as SQL, in the
    // order key, kind, value.
    const std::string sql =
        "PRAGMA application_id = 1246778196; PRAGMA user_version = 1;"
        "CREATE TABLE store (key TEXT PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value) WITHOUT ROWID;"
        "INSERT INTO store VALUES " +
        row;
    makeSqlite(path, sql.c_str());
}

TEST_F(StoreTest, ValuesSurviveSaveAndReopenExactly) {
    // The length of 3 keeps the NUL and the b; without it the string would be just "a".
    const std::string withNul("a\0b", 3);
    {
        auto s = open();
        EXPECT_TRUE(s->keys().empty());
        s->setInt("min", std::numeric_limits<std::int32_t>::min());
        s->setInt("max", std::numeric_limits<std::int32_t>::max());
        s->setFloat("tiny", std::numeric_limits<float>::denorm_min());
        s->setFloat("negZero", -0.0f);
        s->setFloat("big", std::numeric_limits<float>::max());
        s->setFloat("whole", 3.0f);  // must come back a float, not an integer
        s->setString("empty", "");
        s->setString("nul", withNul);
        s->setString("utf8", "Größe ✓");
        s->setString("gone", "x");
        s->deleteKey("gone");
        EXPECT_TRUE(s->save());
        EXPECT_FALSE(s->hasUnsavedChanges());
    }
    auto s = open();
    EXPECT_EQ(s->getInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(s->getInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(s->getFloat("tiny"), std::numeric_limits<float>::denorm_min());
    // -0.0f equals 0.0f, so only the sign bit can show that it survived. The default of 1.0f makes
    // a missing key fail as well.
    EXPECT_TRUE(std::signbit(s->getFloat("negZero", 1.0f)));
    EXPECT_EQ(s->getFloat("big"), std::numeric_limits<float>::max());
    // The find functions return an empty optional for a missing key or another type, so a stored
    // value cannot be confused with a default.
    EXPECT_EQ(s->findFloat("whole"), 3.0f);
    EXPECT_EQ(s->findString("empty"), "");
    EXPECT_EQ(s->getString("nul"), withNul);
    EXPECT_EQ(s->getString("utf8"), "Größe ✓");
    EXPECT_FALSE(s->hasKey("gone"));
    // Ten keys were set and one of them deleted before the save.
    EXPECT_EQ(s->keys().size(), 9u);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(StoreTest, ChangesAfterTheLastSaveAreLostWhenTheProcessEndsFirst) {
    {
        auto s = open();
        s->setInt("Level", 3);
        s->setString("Sound", "Enabled");
        ASSERT_TRUE(s->save());
        // Everything from here to the end of the scope is only staged. Even deleteAll must leave
        // the saved Level and Sound in the file.
        s->setInt("Level", 4);
        s->deleteKey("Sound");
        s->setFloat("TotalCurrency", 10.0f);
        s->deleteAll();
        s->setInt("Other", 1);
    }  // destroyed without save, as when the process ends
    auto s = open();
    EXPECT_EQ(s->getInt("Level"), 3);
    EXPECT_EQ(s->getString("Sound"), "Enabled");
    EXPECT_FALSE(s->hasKey("TotalCurrency"));
    EXPECT_FALSE(s->hasKey("Other"));
}

TEST_F(StoreTest, DeleteAllThenSaveLeavesOnlyLaterKeys) {
    {
        auto s = open();
        s->setInt("a", 1);
        s->setInt("b", 2);
        ASSERT_TRUE(s->save());
        // The deletion and the new key travel in one save and must be applied in this order, or c
        // would be lost too.
        s->deleteAll();
        s->setInt("c", 3);
        EXPECT_FALSE(s->hasKey("a"));
        ASSERT_TRUE(s->save());
    }
    auto s = open();
    EXPECT_EQ(s->keys(), std::vector<std::string>{"c"});
}

TEST_F(StoreTest, AKeyHoldsOneTypeAndGetsOfAnotherTypeReturnTheDefault) {
    {
        auto s = open();
        s->setFloat("Version", 1.0f);
        s->setInt("Level", 2);
        s->setString("Level", "two");  // replaces the integer
        ASSERT_TRUE(s->save());
    }
    auto s = open();
    EXPECT_TRUE(s->hasKey("Version"));
    // A key of another type reads like a missing one, giving 0 or the caller's default, although
    // hasKey still finds it.
    EXPECT_EQ(s->getInt("Version"), 0);
    EXPECT_EQ(s->getInt("Version", 7), 7);
    EXPECT_EQ(s->getString("Version", "d"), "d");
    EXPECT_EQ(s->getFloat("Version"), 1.0f);
    EXPECT_EQ(s->getInt("Level", 5), 5);
    EXPECT_FALSE(s->findInt("Level"));
    EXPECT_EQ(s->getString("Level"), "two");
    EXPECT_EQ(s->getFloat("absent"), 0.0f);
    EXPECT_EQ(s->getString("absent"), "");
}

TEST_F(StoreTest, AnUnreadableFileIsKeptAsideAndAFirstRunFollows) {
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
    };
    // The makers go from plain garbage to subtle damage: a file that is no database, a database of
    // something else, a newer schema version, rows whose value does not suit their kind,
    // overwritten pages and keys in the wrong order. All must end the same way.
    const Case cases[] = {
        {"garbage", [](auto& p) { TempFolder::write(p, std::string(3000, '\x5a') + "not a database"); }},
        {"foreign database",
         [](auto& p) { makeSqlite(p, "CREATE TABLE scores (name TEXT, points INTEGER)"); }},
        {"newer schema",
         [](auto& p) { makeSqlite(p, "PRAGMA application_id = 1246778196; PRAGMA user_version = 99"); }},
        {"text under the integer kind", [](auto& p) { makeStoreWithRow(p, "('Level', 0, 'three')"); }},
        {"float out of range", [](auto& p) { makeStoreWithRow(p, "('Big', 1, 1e300)"); }},
        {"damaged pages",
         [this](auto& p) {
             {
                 Store s(p, log);
                 // 400 values of 40 bytes come to 16000 bytes, enough to pass the three pages of
                 // 4096 bytes asserted below.
                 for (int i = 0; i < 400; ++i) s.setString("key" + std::to_string(i), std::string(40, 'v'));
                 ASSERT_TRUE(s.save());
             }
             std::string bytes = TempFolder::read(p);
             ASSERT_GT(bytes.size(), 3 * 4096u);
             // Damage starts at byte 4096, so the first page with the file header stays whole and
             // the file still looks like a store when opened.
             for (std::size_t i = 4096; i < 3 * 4096; i += 7) bytes[i] = '\xA5';
             TempFolder::write(p, bytes);
         }},
        {"keys out of order, which only the full check sees",
         [this](auto& p) {
             {
                 Store s(p, log);
                 for (int i = 10; i < 40; ++i) s.setInt("key" + std::to_string(i), i);
                 ASSERT_TRUE(s.save());
             }
             std::string bytes = TempFolder::read(p);
             const auto at = bytes.find("key20");
             ASSERT_NE(at, std::string::npos);
             // The new key has the same length, so nothing in the file moves and the page layout
             // stays valid. But aaa20 sorts before key10 while it sits between key19 and key21.
             bytes.replace(at, 5, "aaa20");
             TempFolder::write(p, bytes);
         }},
    };
    // Files set aside stay in the folder through all cases, so the suffix grows: .corrupt-1 for
    // the first, .corrupt-2 for the second.
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Some makers write the file directly and need its folder to exist already.
        std::filesystem::create_directories(file.parent_path());
        c.make(file);
        // Read before the store is opened, because opening moves the file away.
        const std::string original = TempFolder::read(file);
        capture->clear();
        {
            auto s = open();
            const auto aside = file.string() + ".corrupt-" + std::to_string(++n);
            EXPECT_EQ(s->setAsidePath(), aside);
            EXPECT_EQ(TempFolder::read(aside), original);  // kept byte for byte
            EXPECT_EQ(errors(), 1u);
            EXPECT_TRUE(capture->contains(aside));
            EXPECT_TRUE(s->keys().empty());
            s->setInt("Level", 1);
            EXPECT_TRUE(s->save());
        }
        EXPECT_EQ(open()->getInt("Level"), 1);  // the new store is a working store
        // Removes the working store so that the next maker starts without one.
        std::filesystem::remove(file);
    }
}

TEST_F(StoreTest, AStoreThatCannotBeReachedIsLeftAloneAndDoesNotPretendToSave) {
    std::filesystem::create_directories(file);  // a folder where the file should be
    auto s = open();
    // A folder at the path is not a damaged store, so nothing is renamed.
    EXPECT_TRUE(s->setAsidePath().empty());
    EXPECT_TRUE(std::filesystem::is_directory(file));
    EXPECT_FALSE(s->flush());  // nothing was saved, and nothing ever can be
    s->setInt("Level", 2);
    EXPECT_EQ(s->getInt("Level"), 2);  // the run goes on in memory
    // Drops what opening and flushing logged, so the count below belongs to the failed save alone.
    capture->clear();
    EXPECT_FALSE(s->save());
    EXPECT_EQ(errors(), 1u);
}

TEST_F(StoreTest, AFailedSaveKeepsTheChangesStaged) {
    auto s = open();
    s->setInt("Level", 2);
    // Another program holds the store's write lock past the busy timeout.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock at once, where a plain BEGIN would wait for the first
    // write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_TRUE(s->save());    // the commit fails in the background...
    EXPECT_FALSE(s->flush());  // ...and waiting for it says so
    EXPECT_TRUE(capture->contains("not saved"));
    EXPECT_TRUE(s->hasUnsavedChanges());
    EXPECT_EQ(s->getInt("Level"), 2);
    // Once the lock is gone, the next save carries the changes that failed.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    s->setInt("Coins", 5);
    // The result is not checked here, because a true would only mean that the save was queued. The
    // flush below gives the real outcome.
    s->save();
    EXPECT_TRUE(s->flush());
    // Closes the first store before the file is opened again.
    s.reset();
    auto reopened = open();
    EXPECT_EQ(reopened->getInt("Level"), 2);
    EXPECT_EQ(reopened->getInt("Coins"), 5);
}

TEST_F(StoreTest, SavesInTheBackgroundReadFromMemoryAndLandInOrder) {
    {
        auto s = open();
        for (int i = 1; i <= 50; ++i) {
            s->setInt("Level", i);
            s->setString("Last", std::to_string(i));
            // In every tenth round the key is set and deleted within one save. Round 50 is such a
            // round, so Last must be gone at the end; commits landing out of order could bring it
            // back or leave a lower Level.
            if (i % 10 == 0) s->deleteKey("Last");
            EXPECT_EQ(s->getInt("Level"), i);  // reads never wait for the writer
            ASSERT_TRUE(s->save());
        }
        // Read without a flush, so the count must not depend on how far the writer has got.
        EXPECT_EQ(s->saveCount(), 50);
        s->setInt("Unsaved", 1);
    }  // the destructor waits for the last commit, not for the unsaved change
    auto s = open();
    EXPECT_EQ(s->getInt("Level"), 50);
    EXPECT_FALSE(s->hasKey("Last"));
    EXPECT_FALSE(s->hasKey("Unsaved"));
    s->setInt("Level", 51);
    ASSERT_TRUE(s->save());
    s->appPause(true);  // going to the background leaves the save on disk
    // Opened while the first store is still alive, so it is appPause and not a destructor that
    // must have finished the write.
    Store other(file, log);
    EXPECT_EQ(other.getInt("Level"), 51);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(StoreTest, AReadOnlyFileIsReadButEverySaveFails) {
    {
        auto s = open();
        s->setInt("Level", 4);
        ASSERT_TRUE(s->save());
    }
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    // Permission bits do not stop the root user, for whom the saves below would succeed.
    if (access(file.c_str(), W_OK) == 0) GTEST_SKIP() << "running as a user who writes read-only files";
    auto s = open();
    EXPECT_EQ(s->getInt("Level"), 4);
    EXPECT_TRUE(capture->contains("read-only"));
    s->setInt("Level", 5);
    EXPECT_FALSE(s->save());
    EXPECT_FALSE(s->flush());
    // A file that can be read but not written is healthy and must not be set aside.
    EXPECT_TRUE(s->setAsidePath().empty());
}

TEST_F(StoreTest, InMemoryStoreWorksWithoutAFile) {
    Store s;
    s.setString("Vibration", "Enabled");
    // Without a file a save has nothing to write, yet it succeeds and is counted.
    EXPECT_TRUE(s.save());
    EXPECT_EQ(s.saveCount(), 1);
    EXPECT_EQ(s.getString("Vibration"), "Enabled");
    EXPECT_TRUE(s.path().empty());
}

TEST(StorePathTest, DefaultPathFollowsTheDataHomeRules) {
    const char* savedXdg = std::getenv("XDG_DATA_HOME");
    // Copied because setenv may change the memory that getenv points to. Afterwards the pointer
    // only tells whether the variable was set.
    const std::string xdgBackup = savedXdg ? savedXdg : "";
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_DATA_HOME", "/data/home", 1);
    EXPECT_EQ(Store::defaultPath("press"), "/data/home/jellypress/press/store.sqlite");
    // A relative XDG_DATA_HOME is ignored, as if it were unset, and the path is built under HOME.
    setenv("XDG_DATA_HOME", "relative/ignored", 1);
    EXPECT_EQ(Store::defaultFolder("merge-gates"),
              std::filesystem::path(home) / ".local/share/jellypress/merge-gates");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(Store::defaultPath("idle"),
              std::filesystem::path(home) / ".local/share/jellypress/idle/store.sqlite");
    // The name becomes a single folder, so empty names, dots that lead elsewhere, slashes and
    // spaces are refused.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a b"})
        EXPECT_THROW(Store::defaultPath(bad), std::invalid_argument) << bad;
    // Without HOME the user database names the home folder; never the current folder.
    for (const char* noHome : {"", "relative/home"}) {
        setenv("HOME", noHome, 1);
        std::filesystem::path fromDatabase;
        // The outcome depends on the machine. Either the user database yields an absolute home, or
        // the call throws with a hint at --store and fromDatabase stays empty; both pass.
        try {
            fromDatabase = Store::defaultPath("press");
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find("--store"), std::string::npos);
        }
        EXPECT_TRUE(fromDatabase.empty() || fromDatabase.is_absolute()) << fromDatabase;
    }
    // The environment belongs to the whole process, so it is put back for the tests that run
    // later.
    setenv("HOME", home.c_str(), 1);
    if (savedXdg) setenv("XDG_DATA_HOME", xdgBackup.c_str(), 1);
}

}  // namespace
