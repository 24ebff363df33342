// The window's side of replays: a session played through the window's events (the mouse, Esc, a
// wall-clock frame time) and saved with F9 replays headless to the same end.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/desktop/DesktopView.h"
#include "automation/protocol/ScriptContext.h"
#include "automation/replay/ReplayPlayer.h"
#include "automation/replay/ReplayRun.h"
#include "game/session/GameSession.h"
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

// Plays a windowed session and saves it with F9; returns the saved file and the session's end line.
nlohmann::json playInTheWindow(const fs::path& folder, fs::path& saved) {
    app::DesktopView view;
    std::string error;
    if (!view.open("replay test", 540, 960, false, error)) return nullptr;
    game::SessionOptions o;
    o.contentDir = JP_SHIPPED_CONTENT;
    o.headless = false;
    o.seed = 424242;
    o.width = view.width(), o.height = view.height();
    o.storePath = (folder / "store.sqlite").string();
    game::GameSession session(o);
    engine::Runtime& rt = session.runtime();
    EXPECT_TRUE(view.attach(rt, session.saveFolder(), error)) << error;
    EXPECT_TRUE(session.loadContent(error) && session.boot(error)) << error;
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

}  // namespace
