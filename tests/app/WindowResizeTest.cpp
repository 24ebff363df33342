// A fullscreen toggle resizes the screen and toggling back resizes it again: the shipped game's UI
// must then be laid out exactly as before, and fit the screen in between; on a landscape drawable
// the game is pillarboxed and clicks are taken in its frame.
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/desktop/platform/DesktopInput.h"
#include "app/desktop/platform/GameViewport.h"
#include "app/desktop/render/UiCollector.h"
#include "engine/presentation/Screen.h"
#include "game/session/GameSession.h"

TEST(WindowResize, TheUiFollowsAResizeAndComesBackExactly) {
    game::SessionOptions o;
    o.contentDir = std::string(JP_SOURCE_DIR) + "/content";
    o.width = 540, o.height = 960;
    game::GameSession session(o);
    std::string error;
    ASSERT_TRUE(session.loadContent(error) && session.boot(error)) << error;
    engine::Runtime& rt = session.runtime();
    rt.frames(30);
    app::UiCollector collector;
    auto shown = [&](int w, int h) {
        rt.service<engine::Screen>()->resize(w, h);
        rt.frames(5);
        app::UiDrawList list;
        collector.collect(rt, list, 0);
        return list;
    };
    app::UiDrawList before = shown(540, 960), wide = shown(1920, 1080), after = shown(540, 960);
    ASSERT_EQ(before.size(), after.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        EXPECT_TRUE(before.commands()[i].rect == after.commands()[i].rect) << "command " << i;
    for (const app::UiCommand& c : wide.commands()) {
        EXPECT_GE(c.rect.x, 0) << c.text;
        EXPECT_LE(c.rect.x + c.rect.width, 1920.5f) << c.text;
        EXPECT_LE(c.rect.y + c.rect.height, 1080.5f) << c.text;
    }
}

// A portrait game on any drawable: up to 3:4 it fills it; wider, it is centred at 3:4 with the full
// height, and a click is taken relative to the game's frame (a click on a bar lies off its screen).
TEST(WindowResize, AWideDrawablePillarboxesTheGameAndClicksLandInItsFrame) {
    struct Case {
        int w, h;
        app::GameViewport want;
    } cases[] = {{540, 960, {0, 0, 540, 960}},       {1080, 2340, {0, 0, 1080, 2340}},
                 {768, 1024, {0, 0, 768, 1024}},     {1920, 1080, {555, 0, 810, 1080}},
                 {2560, 1440, {740, 0, 1080, 1440}}, {0, 0, {0, 0, 1, 1}}};
    for (const Case& c : cases) EXPECT_TRUE(app::GameViewport::fit(c.w, c.h) == c.want) << c.w << "x" << c.h;

    game::SessionOptions o;
    o.contentDir = std::string(JP_SOURCE_DIR) + "/content";
    o.width = 810, o.height = 1080;
    game::GameSession session(o);
    std::string error;
    ASSERT_TRUE(session.loadContent(error) && session.boot(error)) << error;
    engine::Runtime& rt = session.runtime();
    app::DesktopInput input(rt, {});
    // A HiDPI window: 960x540 window units over a 1920x1080 drawable.
    input.setSizes(960, 540, 1920, 1080, app::GameViewport::fit(1920, 1080));
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 480, e.button.y = 270;  // the window's centre
    input.handle(e);
    rt.frame();
    EXPECT_NEAR(rt.input().pointerPosition().x, 405, 0.5f) << "the centre of the game's frame";
    EXPECT_NEAR(rt.input().pointerPosition().y, 540, 0.5f);
}
