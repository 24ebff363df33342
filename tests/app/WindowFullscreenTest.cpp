// The desktop window through SDL's offscreen driver: a resize or a fullscreen toggle is drawn at
// its new size at once, with the viewport, the run's screen and the pointer mapping agreeing, and
// toggling back gives the window's own size again.
#include <gtest/gtest.h>

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

#include "app/desktop/DesktopView.h"
#include "engine/presentation/Screen.h"
#include "game/session/GameSession.h"

namespace {

struct Shown {
    int screenW, screenH;
    app::GameViewport viewport;
};

Shown shownAfterEvents(app::DesktopView& view, engine::Runtime& rt) {
    view.pumpEvents(false);
    rt.frame();
    auto* screen = rt.service<engine::Screen>();
    return {screen->width(), screen->height(), view.viewport()};
}

// The drawable's pixel at (x, y), rows from the bottom.
std::uint8_t redAt(int x, int y) {
    std::uint8_t px[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, px);
    return px[0];
}

}  // namespace

TEST(WindowFullscreen, ResizesAndTogglesAreDrawnAtTheirSizeAndTogglingBackRestoresTheWindow) {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    app::DesktopView view;
    std::string error;
    if (!view.open("resize", 540, 960, true, error)) GTEST_SKIP() << "no GL context here: " << error;
    game::SessionOptions o;
    o.contentDir = std::string(JP_SOURCE_DIR) + "/content";
    o.width = view.width(), o.height = view.height();
    game::GameSession session(o);
    ASSERT_TRUE(session.loadContent(error) && session.boot(error)) << error;
    engine::Runtime& rt = session.runtime();
    if (!view.attach(rt, testing::TempDir(), error)) GTEST_SKIP() << "renderer cannot start here: " << error;
    rt.frames(10);

    Shown start = shownAfterEvents(view, rt);
    EXPECT_EQ(start.screenW, 540);
    EXPECT_EQ(start.screenH, 960);

    SDL_SetWindowSize(view.window().handle(), 1920, 1080);
    Shown wide = shownAfterEvents(view, rt);
    EXPECT_TRUE(wide.viewport == app::GameViewport::fit(1920, 1080));
    EXPECT_EQ(wide.screenW, 810);
    EXPECT_EQ(wide.screenH, 1080);
    view.window().toggleFullscreen();
    Shown full = shownAfterEvents(view, rt);
    int dw = 0, dh = 0;
    view.window().drawableSize(dw, dh);
    EXPECT_TRUE(full.viewport == app::GameViewport::fit(dw, dh));
    EXPECT_EQ(full.screenW, full.viewport.width);
    EXPECT_EQ(full.screenH, full.viewport.height);

    view.window().toggleFullscreen();
    Shown back = shownAfterEvents(view, rt);
    EXPECT_TRUE(back.viewport == wide.viewport) << back.viewport.width << "x" << back.viewport.height;
    EXPECT_EQ(back.screenW, 810);

    // The offscreen driver keeps its first surface, so the drawn pixels are checked on a wide
    // window that fits inside it.
    SDL_SetWindowSize(view.window().handle(), 500, 300);
    Shown letter = shownAfterEvents(view, rt);
    EXPECT_EQ(letter.viewport.x, 137);
    view.draw();
    EXPECT_EQ(redAt(60, 150), 0) << "the bar beside the game is black";
    EXPECT_GT(redAt(250, 150), 0) << "the game's frame is drawn in the middle";

    SDL_SetWindowSize(view.window().handle(), 540, 960);
    Shown small = shownAfterEvents(view, rt);
    EXPECT_EQ(small.screenW, 540);
    EXPECT_EQ(small.screenH, 960);
    EXPECT_EQ(small.viewport.x, 0);
}
