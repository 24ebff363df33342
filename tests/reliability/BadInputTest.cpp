// Bad input to the real executable, each case with the clear error it must give: failures are
// never reported as success, and nothing crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "GameProcess.h"
#include "TempFolder.h"

namespace {

namespace fs = std::filesystem;
using enginetest::TempFolder;
using reliability::GameProcess;

// A content folder with one small variant; `extra` adds to it.
void writeVariant(const fs::path& root) {
    // Builds a variant of three scenes without objects and a build list that names them, so that
    // an error about a scene comes from what a case changes afterwards.
    const fs::path v = root / "games" / "tiny";
    fs::create_directories(v / "scenes");
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before the game reads them.
    for (const char* scene : {"Loader", "Level 1", "Range"})
        std::ofstream(v / "scenes" / (std::string(scene) + ".json")) << R"({"objects": []})";
    std::ofstream(v / "build.json") << R"({"scenes": ["Loader", "Level 1", "Range"]})";
}

// One run of the game: how to prepare its folder, what to feed it and what must come back. The
// expected text need only appear somewhere in the chosen stream, so it can be a fragment.
struct Case {
    const char* name;
    // Gets the case's own folder, so the arguments can point at files it has just made there.
    std::function<std::vector<std::string>(const TempFolder&)> setUp;  // the arguments
    std::string input;                                                 // on standard input
    bool succeeds;
    bool onStdout;  // where the expected text is; else standard error
    const char* expected;
};

TEST(BadInputTest, EachGivesItsClearErrorAndStatus) {
    const auto unwritableStore = [](const TempFolder& d) {
        // A folder cannot be opened as a database file whatever rights the user has, so this fails
        // even for root, where a read-only file might not.
        fs::create_directories(d / "store.sqlite");  // a folder where the file should be
        return (d / "store.sqlite").string();
    };
    const auto content = [](const TempFolder& d, const std::function<void(const fs::path&)>& spoil) {
        // The variant is written whole first, as the spoiling step removes or replaces some of its
        // files.
        writeVariant(d / "content");
        spoil(d / "content" / "games" / "tiny");
        return std::vector<std::string>{"--headless", "--check-content", "--content",
                                        (d / "content").string()};
    };
    const Case cases[] = {
        {"autoplay with a store that cannot be written",
         [&](auto& d) {
             return std::vector<std::string>{"--headless", "--autoplay", "--levels",
                                             "1",          "--store",    unwritableStore(d)};
         },
         "", false, true, R"(,"error":"the progress could not be saved"})"},
        {"store save on a store that cannot be written",
         [&](auto& d) {
             return std::vector<std::string>{"--headless", "--script", "-", "--store", unwritableStore(d)};
         },
         "store set int Level 2\nstore save\n", false, true,
         R"("cmd":"store","ok":false,"error":"line 2: the store could not be saved)"},
        {"a screenshot to a full device",
         [](auto&) {
             // Runs without --headless, on the offscreen video driver set below. On Linux
             // /dev/full can be opened but fails each write for lack of space, so the error comes
             // at the writing stage.
             return std::vector<std::string>{"--script", "-"};
         },
         "screenshot /dev/full\n", false, true, "No space left on device"},
        {"a remote config that is a folder",
         [](auto& d) {
             // The one case that must still succeed: the game warns on standard error and goes on
             // with its defaults.
             fs::create_directories(d / "remote");
             return std::vector<std::string>{"--headless", "--script", "-", "--remote-config",
                                             (d / "remote").string()};
         },
         "store get int Level\n", true, false, "not a regular file; using the defaults"},
        {"a scene linked to a device",
         [&](auto& d) {
             return content(d, [](const fs::path& v) {
                 // The regular file has to go first, since a link cannot be made over an existing
                 // name. /dev/zero has no end, so the game must refuse it by its kind; reading it
                 // through would never finish.
                 fs::remove(v / "scenes" / "Level 1.json");
                 fs::create_symlink("/dev/zero", v / "scenes" / "Level 1.json");
             });
         },
         "", false, true, "Level 1.json: cannot read the file: not a regular file"},
        {"templates that double at every level",
         [&](auto& d) {
             return content(d, [](const fs::path& v) {
                 fs::create_directories(v / "templates");
                 std::ofstream(v / "templates" / "T0.json") << R"({"object": {"name": "Leaf"}})";
                 // Each template holds the one below it twice, so T1 has 2 leaves, T2 has 4 and
                 // T30 would have 2^30, over a billion, from 31 tiny files. T16 alone, with 65536
                 // leaves, is past the limit, so the count must be stopped during expansion.
                 for (int i = 1; i <= 30; ++i)
                     std::ofstream(v / "templates" / ("T" + std::to_string(i) + ".json"))
                         << R"({"object": {"children": [{"template": "T)" << i - 1 << R"("}, {"template": "T)"
                         << i - 1 << R"("}]}})";
                 // Opening the stream empties the scene written earlier, leaving only the object
                 // that uses T30.
                 std::ofstream(v / "scenes" / "Level 1.json") << R"({"objects": [{"template": "T30"}]})";
             });
         },
         "", false, true, "more than 50000 objects in one scene or template"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the game so that it is destroyed after it: the folder outlasts the
        // process that writes there.
        TempFolder dir;
        const auto args = c.setUp(dir);
        // GameProcess puts these entries ahead of the inherited environment.
        GameProcess game(args,
                         {"SDL_VIDEODRIVER=offscreen", "SDL_AUDIODRIVER=dummy",
                          // the GL driver's own allocations are not ours to report
                          "ASAN_OPTIONS=detect_leaks=0"},
                         (dir / "err.txt").string());
        // Stops the test here, because waiting on a process id of -1 would wait for any child.
        ASSERT_TRUE(game.started());
        game.send(c.input);
        // Ends the script. A game reading from standard input would otherwise wait for more lines
        // while wait() waits for it.
        game.closeInput();
        // Also collects the remaining output, and the error file is read only after the exit, so
        // both texts are complete. Death by a signal gives 128 plus its number, which is not 0
        // either; the text check below is what tells a clear error from a crash.
        const int status = game.wait();
        const std::string err = TempFolder::read(dir / "err.txt");
        EXPECT_EQ(status == 0, c.succeeds) << "status " << status << "\n" << game.output() << err;
        const std::string& where = c.onStdout ? game.output() : err;
        EXPECT_NE(where.find(c.expected), std::string::npos) << "want " << c.expected << "\n got " << where;
    }
}

}  // namespace
