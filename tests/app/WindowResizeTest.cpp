// A fullscreen toggle resizes the screen and toggling back resizes it again: the shipped game's UI
// must then be laid out exactly as before, and fill the landscape screen in between.
#include <gtest/gtest.h>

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
