// Sessions of the shipped games recorded and replayed headless: the replay ends where the session
// did (scene, panel, store and every object's pose), stops at --until, refuses other content unless
// forced, and a session that dies leaves its replay behind.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "automation/protocol/ScriptContext.h"
#include "automation/replay/ReplayPlayer.h"
#include "automation/replay/ReplayRun.h"
#include "automation/run/HeadlessRun.h"
#include "engine/core/Runtime.h"
#include "engine/presentation/Screen.h"
#include "engine/store/Store.h"
#include "game/session/GameSession.h"
#include "game/session/PauseKey.h"
#include "game/session/ReplayRecorder.h"
#include "game/session/SessionPaths.h"
#include "tests/scenario/ScriptAnswers.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Each test gets a fixture of its own, and with it a new temporary folder for its replays, stores
// and content copies. TearDown also runs after a failed ASSERT, so a test has to read what it
// needs from the folder before it returns.
class ReplayRun : public ::testing::Test {
  protected:
    void SetUp() override { folder_ = game::makeTemporaryFolder(); }
    void TearDown() override { fs::remove_all(folder_); }
    // Only joins the path: nothing is created, so tests can also use it to check that a file was
    // not written.
    std::string file(const std::string& name) const { return (fs::path(folder_) / name).string(); }

    // The answers of a script on a shipped variant.
    static std::vector<json> script(const std::string& variant, const std::string& text) {
        automation::CommandLine line;
        line.session.variant = variant;
        line.session.contentDir = JP_SHIPPED_CONTENT;
        return scenario::scriptAnswers(text, line);
    }
    struct Played {
        int code;
        std::vector<json> out;
        std::string err;
    };
    // Replays a file through the headless entry point and collects its exit code, output lines and
    // error text. Commands in then are fed through the input stream, which scriptPath "-" selects.
    // The first output line is the report of where the replay stopped, and the answers to the
    // commands follow it, so three commands give four lines.
    static Played replay(const std::string& path, std::int64_t until = -1, const std::string& then = "",
                         bool force = false, const std::string& content = JP_SHIPPED_CONTENT) {
        automation::CommandLine line;
        line.headless = true;
        line.replayPath = path;
        line.untilFrame = until;
        line.force = force;
        line.session.contentDir = content;
        if (!then.empty()) line.scriptPath = "-";
        std::istringstream in(then);
        std::ostringstream out, err;
        const int code = automation::runHeadlessReplay(line, in, out, err);
        return {code, lines(out.str()), err.str()};
    }
    // Each line has to be JSON on its own: json::parse throws on anything else, so a stray message
    // on the output fails the calling test.
    static std::vector<json> lines(const std::string& text) {
        std::vector<json> v;
        std::istringstream split(text);
        for (std::string l; std::getline(split, l);) v.push_back(json::parse(l));
        return v;
    }
    static json windowedSession(const std::string& path);
    std::string folder_;
};

TEST_F(ReplayRun, EveryShippedGameReplaysToTheSameEnd) {
    // The press case also drives the game through the protocol's own commands and app pauses.
    const std::string pressExtras = "store set int Money 750\nbackground\nframes 5\nforeground\n";
    for (const std::string variant : {"press", "merge-gates", "merge-runner", "clicker", "idle"}) {
        SCOPED_TRACE(variant);
        const std::string path = file(variant + ".replay");
        auto answers =
            script(variant, (variant == "press" ? pressExtras : "") +
                                "boot\nframes 30\nautoplay on\nframes 2400\nset //Canvas active true\n"
                                "replay state\nreplay save " +
                                path + "\n");
        // Guards the index below: with fewer than two answers the unsigned size()-2 would wrap
        // around to a huge number.
        ASSERT_GE(answers.size(), 2u);
        // The script ends with "replay state" and "replay save", so the state is the last answer
        // but one, and no frame runs between taking it and saving.
        const json recorded = answers[answers.size() - 2]["value"];
        ASSERT_TRUE(answers.back()["ok"].get<bool>()) << answers.back().dump();
        Played played = replay(path);
        ASSERT_EQ(played.code, 0) << played.err;
        // Without a script to go on with, the report is all a replay prints.
        ASSERT_EQ(played.out.size(), 1u);
        // Compares the whole report, so one differing field anywhere in it fails the variant.
        EXPECT_EQ(played.out[0], recorded);
        EXPECT_NE(recorded["scene"], "Loader") << "the bot played: the session left the loader";
    }
}

TEST_F(ReplayRun, UntilStopsThereAndTheScriptInspectsTheGame) {
    const std::string path = file("until.replay");
    // The state is asked for after 30 + 870 = 900 frames and is the fifth command, hence
    // answers[4]. The session then runs 600 frames more before saving, so the file holds input
    // beyond the frame where the replay is told to stop.
    auto answers =
        script("press", "boot\nframes 30\nautoplay on\nframes 870\nreplay state\nframes 600\nreplay save " +
                            path + "\n");
    Played played = replay(path, 900, "scene\nframes 600\nreplay state\n");
    ASSERT_EQ(played.code, 0) << played.err;
    ASSERT_EQ(played.out.size(), 4u);
    EXPECT_EQ(played.out[0], answers[4]["value"])
        << "the replay stopped at frame 900 as the session was then";
    EXPECT_EQ(played.out[1]["value"], answers[4]["value"]["scene"]);
    // Played on from there without the recorded input, the game is the tester's.
    EXPECT_EQ(played.out[3]["value"]["frames"], 1500);
}

TEST_F(ReplayRun, ReplayOptionsNeedAReplayAndAnExistingFile) {
    // The last case passes -1 as text and must be turned down by the parser, while the replay
    // helper above puts its default of -1 straight into untilFrame and never goes through the
    // parser.
    const struct {
        std::vector<std::string> args;
        const char* error;
    } cases[] = {
        {{"--headless", "--until", "5"}, "--until and --force go with --replay FILE"},
        {{"--headless", "--force"}, "--until and --force go with --replay FILE"},
        {{"--headless", "--replay", "/no/such.replay"}, "/no/such.replay"},
        {{"--headless", "--replay", JP_SHIPPED_CONTENT}, "is actually a directory"},
        {{"--headless", "--replay", JP_REPLAY_FIXTURES "/press.replay", "--until", "-1"}, "--until"},
    };
    for (const auto& c : cases) {
        const auto parsed = automation::parseCommandLine(c.args);
        EXPECT_TRUE(parsed.exit && parsed.exitCode != 0) << c.error;
        EXPECT_NE(parsed.message.find(c.error), std::string::npos) << parsed.message;
    }
}

TEST_F(ReplayRun, OtherContentIsRefusedUnlessForced) {
    const std::string path = file("content.replay");
    script("clicker", "boot\nframes 30\nreplay save " + path + "\n");
    // A copy of the shipped clicker with one file changed is other content.
    const fs::path copy = fs::path(folder_) / "content";
    // The parent has to exist first, as a recursive fs::copy creates the target folder itself but
    // not missing folders above it.
    fs::create_directories(copy / "games");
    fs::copy(fs::path(JP_SHIPPED_CONTENT) / "games" / "clicker", copy / "games" / "clicker",
             fs::copy_options::recursive);
    // The unnamed stream closes at the end of this statement, so the file is complete before the
    // content is looked at.
    std::ofstream(copy / "games" / "clicker" / "extra.txt") << "changed";
    Played refused = replay(path, -1, "", false, copy.string());
    EXPECT_EQ(refused.code, 1);
    EXPECT_NE(refused.err.find("was recorded with other content"), std::string::npos) << refused.err;
    EXPECT_NE(refused.err.find("--force"), std::string::npos);
    EXPECT_TRUE(refused.out.empty());
    // Same file and same changed copy, with force as the only difference: now it plays to the
    // recorded 30 frames and the mismatch becomes a note on the error stream.
    Played forced = replay(path, -1, "", true, copy.string());
    EXPECT_EQ(forced.code, 0);
    EXPECT_NE(forced.err.find("played anyway"), std::string::npos) << forced.err;
    ASSERT_EQ(forced.out.size(), 1u);
    EXPECT_EQ(forced.out[0]["frames"], 30);
}

TEST_F(ReplayRun, AWindowedSessionReplaysItsFrameTimesResizesPausesAndKeys) {
    // What the window feeds a run: frame times from the wall clock, a resize, focus loss, Esc.
    json expected = windowedSession(file("window.replay"));
    Played played = replay(file("window.replay"));
    ASSERT_EQ(played.code, 0) << played.err;
    ASSERT_EQ(played.out.size(), 1u);
    EXPECT_EQ(played.out[0], expected);
    EXPECT_EQ(expected["panel"], "PausePanel") << "Esc paused the game";
}

// The game keeps single instances in statics, so one session lives at a time: this one ends
// before its replay starts.
json ReplayRun::windowedSession(const std::string& path) {
    game::SessionOptions o;
    o.variant = "press";
    o.contentDir = JP_SHIPPED_CONTENT;
    o.seed = 987654;
    o.width = 540, o.height = 960;
    o.headless = false;
    o.storePath = (fs::path(path).parent_path() / "player" / "store.sqlite").string();
    game::GameSession session(o);
    std::string error;
    // Boot runs only if the content loaded, and error then holds the reason of whichever step
    // failed.
    EXPECT_TRUE(session.loadContent(error) && session.boot(error)) << error;
    engine::Runtime& rt = session.runtime();
    auto& recorder = *game::ReplayRecorder::of(rt);
    // Input is queued before the frame that follows it in the same pass. The finger goes down at
    // 120, moves on every pass from 121 to 399 and lifts at 400, and the resize at 200 and the
    // pause from 300 to 309 both fall within that drag. Esc at 450 leaves 150 frames for the pause
    // panel to show.
    for (int i = 0; i < 600; ++i) {
        if (i == 120) rt.input().queuePointerDown({270, 400});
        if (i > 120 && i < 400) rt.input().queuePointerMove({270.0f + static_cast<float>(i % 50), 400});
        if (i == 400) rt.input().queuePointerUp();
        if (i == 200) rt.service<engine::Screen>()->resize(600, 1000);
        if (i == 300) rt.sendAppPause(true);
        if (i == 310) rt.sendAppPause(false);
        if (i == 450) game::pressKey(rt, "escape");
        // Steps vary from 0.012 to 0.020 seconds in a cycle of nine, so a replay that used one
        // fixed step would drift away from the session.
        rt.frame(0.012f + 0.001f * static_cast<float>(i % 9));
    }
    // An empty string means the file was written; otherwise the text is the reason.
    EXPECT_EQ(recorder.save(path), "");
    automation::ScriptContext context(session);
    return automation::ReplayPlayer::report(context);
}

TEST_F(ReplayRun, AnExceptionThatEscapesLeavesTheReplayBesideTheSave) {
    const fs::path save = fs::path(folder_) / "save";
    testing::internal::CaptureStderr();
    try {
        game::SessionOptions o;
        o.contentDir = JP_SHIPPED_CONTENT;
        o.storePath = (save / "store.sqlite").string();
        game::GameSession session(o);
        std::string error;
        ASSERT_TRUE(session.loadContent(error) && session.boot(error)) << error;
        session.runtime().frames(30);
        // Thrown while the session is still alive, so unwinding destroys it before the handler is
        // reached, and by then the replay has to be on disk.
        throw std::runtime_error("fatal");
    } catch (const std::runtime_error&) {
    }
    const std::string err = testing::internal::GetCapturedStderr();
    std::vector<fs::path> replays;
    for (const auto& entry : fs::directory_iterator(save))
        if (entry.path().extension() == ".replay") replays.push_back(entry.path());
    ASSERT_EQ(replays.size(), 1u) << err;
    EXPECT_NE(err.find(replays[0].string()), std::string::npos) << "stderr names the file: " << err;
    Played played = replay(replays[0].string());
    ASSERT_EQ(played.code, 0) << played.err;
    EXPECT_EQ(played.out[0]["frames"], 30);
}

// The session runs in a child process, so the parent sees only its error output and the files it
// leaves. std::abort runs no destructors, so unlike in the exception test above, the replay cannot
// depend on the session being destroyed.
TEST_F(ReplayRun, AnAbortLeavesTheReplayAndSaysWhere) {
    // The forked child shares this test's folder, which TearDown removes with the replay in it.
    GTEST_FLAG_SET(death_test_style, "fast");
    const std::string store = file("abort/store.sqlite");
    EXPECT_DEATH(
        {
            game::SessionOptions o;
            o.contentDir = JP_SHIPPED_CONTENT;
            o.storePath = store;
            game::GameSession session(o);
            session.runtime().frames(3);
            std::abort();  // what a failed assertion does
        },
        "the replay of this session is in .*abort/crash-.*\\.replay");
}

TEST_F(ReplayRun, AStoreTooLargeToRecordIsRefusedClearly) {
    const std::string store = file("big/store.sqlite");
    {
        engine::Log log;
        engine::Store s(store, log);
        s.setString("Huge", std::string(game::ReplayRecorder::kMaxStoreBytes + 1, 'x'));
        ASSERT_TRUE(s.save() && s.flush());
    }
    automation::CommandLine line;
    line.headless = true;
    line.session.storePath = store;
    line.session.contentDir = JP_SHIPPED_CONTENT;
    std::istringstream in("replay save " + file("big.replay") + "\n");
    std::ostringstream out, err;
    automation::runHeadlessScript(line, in, out, err);
    // Parsing the whole output as one value also checks that the single command gave a single
    // answer, since trailing text would make the parse throw.
    const json answer = json::parse(out.str());
    EXPECT_FALSE(answer["ok"].get<bool>());
    EXPECT_NE(answer["error"].get<std::string>().find("the start store is too large to record"),
              std::string::npos)
        << answer.dump();
    EXPECT_FALSE(fs::exists(file("big.replay")));
}

}  // namespace
