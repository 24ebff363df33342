// The window's side of replays: a session played through the window's events (the mouse, Esc, a
// wall-clock frame time) and saved with F9 replays headless to the same end; a key press acts
// once, and while a replay or a script is the game's player only the window's own keys act.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <utility>
#include <vector>

#include "app/desktop/DesktopView.h"
#include "automation/protocol/ScriptContext.h"
#include "automation/replay/ReplayPlayer.h"
#include "automation/replay/ReplayRun.h"
#include "game/session/GameSession.h"
#include "game/session/ReplayRecorder.h"
#include "game/session/SessionPaths.h"

namespace {

namespace fs = std::filesystem;

void pushKey(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    SDL_PushEvent(&e);
}

void pushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT, e.button.x = x, e.button.y = y;
    }
    SDL_PushEvent(&e);
}

void pushKey(SDL_Keycode key, bool repeat) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    SDL_PushEvent(&e);
}

// The shipped press game booted in a window (SDL's offscreen driver), its store in `folder`.
struct WindowedSession {
    app::DesktopView view;
    std::unique_ptr<game::GameSession> session;

    // False when no window can be opened here.
    bool open(const fs::path& folder) {
        std::string error;
        if (!view.open("replay test", 540, 960, false, error)) return false;
        game::SessionOptions o;
        o.contentDir = JP_SHIPPED_CONTENT;
        o.headless = false;
        o.seed = 424242;
        o.width = view.width(), o.height = view.height();
        o.storePath = (folder / "store.sqlite").string();
        session = std::make_unique<game::GameSession>(o);
        EXPECT_TRUE(view.attach(session->runtime(), session->saveFolder(), error)) << error;
        EXPECT_TRUE(session->loadContent(error) && session->boot(error)) << error;
        return true;
    }
};

// Plays a windowed session and saves it with F9; returns the saved file and the session's end line.
nlohmann::json playInTheWindow(const fs::path& folder, fs::path& saved) {
    WindowedSession w;
    if (!w.open(folder)) return nullptr;
    app::DesktopView& view = w.view;
    game::GameSession& session = *w.session;
    engine::Runtime& rt = session.runtime();
    for (int i = 0; i < 400; ++i) {
        if (i == 60) pushMouse(SDL_MOUSEBUTTONDOWN, 270, 600);
        if (i > 60 && i < 300) pushMouse(SDL_MOUSEMOTION, 200 + i % 140, 600);
        if (i == 300) pushMouse(SDL_MOUSEBUTTONUP, 300, 600);
        if (i == 350) pushKey(SDLK_ESCAPE);
        view.pumpEvents();
        rt.frame(0.015f + 0.0005f * static_cast<float>(i % 7));
    }
    pushKey(SDLK_F9);
    view.pumpEvents();
    saved = folder / "replay-1.replay";
    automation::ScriptContext context(session);
    return automation::ReplayPlayer::report(context);
}

TEST(WindowReplay, F9SavesAReplayThatEndsWhereTheWindowedSessionDid) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const fs::path folder = game::makeTemporaryFolder();
    fs::path saved;
    const nlohmann::json expected = playInTheWindow(folder, saved);
    if (expected.is_null()) GTEST_SKIP() << "no window can be opened here";
    ASSERT_TRUE(fs::exists(saved));
    EXPECT_EQ(expected["panel"], "PausePanel") << "Esc paused the game after the finger played";
    automation::CommandLine line;
    line.headless = true;
    line.replayPath = saved.string();
    line.session.contentDir = JP_SHIPPED_CONTENT;
    std::istringstream none;
    std::ostringstream out, err;
    ASSERT_EQ(automation::runHeadlessReplay(line, none, out, err), 0) << err.str();
    EXPECT_EQ(nlohmann::json::parse(out.str()), expected);
    fs::remove_all(folder);
}

struct KeyCase {
    const char* what;
    bool forwardInput;                               // false: a replay or a script plays the game
    std::vector<std::pair<SDL_Keycode, bool>> keys;  // each with whether it is a held key's repeat
    int escapesKept, screenshots;
};

void PrintTo(const KeyCase& c, std::ostream* os) {
    *os << c.what;
}

class WindowKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(WindowKeys, EachPressActsOnce) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const KeyCase& c = GetParam();
    const fs::path folder = game::makeTemporaryFolder();
    {
        WindowedSession w;
        if (!w.open(folder)) GTEST_SKIP() << "no window can be opened here";
        engine::Runtime& rt = w.session->runtime();
        rt.frame(1.0f / 60);
        for (auto [key, repeat] : c.keys) pushKey(key, repeat);
        w.view.pumpEvents(c.forwardInput);
        rt.frame(1.0f / 60);
        std::string error;
        auto replay = game::ReplayRecorder::of(rt)->replay(error);
        ASSERT_TRUE(replay) << error;
        int escapes = 0;
        for (const game::ReplayEvent& e : replay->events) escapes += e.kind == game::ReplayEvent::Kind::Key;
        EXPECT_EQ(escapes, c.escapesKept) << c.what;
        int shots = 0;
        for (const auto& f : fs::directory_iterator(w.session->saveFolder()))
            shots += f.path().filename().string().rfind("screenshot-", 0) == 0;
        EXPECT_EQ(shots, c.screenshots) << c.what;
    }
    fs::remove_all(folder);
}

INSTANTIATE_TEST_SUITE_P(
    Presses, WindowKeys,
    ::testing::Values(
        KeyCase{"a held Esc is one press",
                true,
                {{SDLK_ESCAPE, false}, {SDLK_ESCAPE, true}, {SDLK_ESCAPE, true}},
                1,
                0},
        KeyCase{"a held F12 saves one screenshot", true, {{SDLK_F12, false}, {SDLK_F12, true}}, 0, 1},
        KeyCase{"during a replay F12 still saves one, and Esc stays out of the game",
                false,
                {{SDLK_ESCAPE, false}, {SDLK_F12, false}},
                0,
                1}));

}  // namespace
