/*
 * Connects one window to one run: each frame takes in window events, fits the run's screen to the
 * drawable and draws the scene with its UI. Calls go open, then attach, then pumpEvents, draw and
 * present in a loop; pumpEvents and draw use the input, renderer and runtime that attach sets up.
 * syncSize is the one place where a size change reaches the input mapping, the renderer's origin
 * and the Screen service. Closing arrives through the closed_ flag, which pumpEvents reports.
 */
#include "app/desktop/DesktopView.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/presentation/Screen.h"
#include "game/session/PauseKey.h"
#include "game/session/ReplayRecorder.h"

namespace app {

bool DesktopView::open(const std::string& title, int width, int height, bool resizable, std::string& error) {
    if (!window_.open(title, width, height, resizable, error)) return false;
    int dw = 0, dh = 0;
    window_.drawableSize(dw, dh);
    // Fitted here already, before a renderer exists, so width() and height() can size the session
    // that attach is given later.
    viewport_ = GameViewport::fit(dw, dh);
    return true;
}

bool DesktopView::attach(engine::Runtime& rt, std::string screenshotFolder, std::string& error) {
    rt_ = &rt;
    screenshotFolder_ = std::move(screenshotFolder);
    renderer_ = std::make_unique<FrameRenderer>(&rt.log());
    if (!renderer_->init(error)) return false;
    DesktopHooks hooks;
    hooks.quit = [this] { closed_ = true; };
    hooks.fullscreen = [this] { window_.toggleFullscreen(); };
    hooks.escape = [&rt] {
        if (!game::pressKey(rt, "escape")) rt.log().debug("escape: no pause button is shown");
    };
    hooks.saveReplay = [this] { saveReplay(); };
    hooks.screenshot = [this, &rt] {
        std::string path = screenshotFolder_ + "/screenshot-" + std::to_string(++shots_) + ".png";
        std::string failed = writePng(path);
        if (failed.empty())
            rt.log().debug("screenshot saved: " + path);
        else
            rt.log().error(failed);
    };
    input_ = std::make_unique<DesktopInput>(rt, std::move(hooks));
    SDL_StartTextInput();
    // Must come after renderer_ and input_ are made, since syncSize calls both; it also creates
    // the Screen service if the run has none.
    syncSize();
    return true;
}

void DesktopView::saveReplay() {
    auto* recorder = game::ReplayRecorder::of(*rt_);
    if (!recorder) return;
    // Earlier sessions' replays stay: the number goes past them.
    std::string path;
    std::error_code ec;
    // Counts up before testing, so with replay-1 and replay-2 on disk the first save is replay-3.
    // The error-code form of exists reports false on failure, which ends the loop instead of
    // throwing.
    do path = screenshotFolder_ + "/replay-" + std::to_string(++replays_) + ".replay";
    while (std::filesystem::exists(path, ec));
    if (std::string failed = recorder->save(path); !failed.empty()) {
        rt_->log().error("replay: " + failed);
        return;
    }
    rt_->log().debug("replay saved: " + path);
    std::fprintf(stderr, "jellypress: replay saved: %s\n", path.c_str());
}

void DesktopView::syncSize() {
    int ww = 0, wh = 0, dw = 0, dh = 0;
    SDL_GetWindowSize(window_.handle(), &ww, &wh);
    window_.drawableSize(dw, dh);
    viewport_ = GameViewport::fit(dw, dh);
    drawableWidth_ = dw, drawableHeight_ = dh;
    input_->setSizes(ww, wh, dw, dh, viewport_);
    renderer_->setOrigin(viewport_.x, viewport_.y);
    auto* screen = rt_->service<engine::Screen>();
    if (!screen)
        rt_->emplaceService<engine::Screen>(viewport_.width, viewport_.height);
    else if (screen->width() != viewport_.width || screen->height() != viewport_.height)
        screen->resize(viewport_.width, viewport_.height);
}

bool DesktopView::pumpEvents(bool forwardInput) {
    // Sizes are refreshed before the events too, so pointer positions are mapped with the current
    // viewport.
    syncSize();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) closed_ = true;
        // The first range spans SDL's keyboard, text and mouse events, which are numbered below
        // the joystick ones; the second holds touch.
        bool pointerOrKey = (e.type >= SDL_KEYDOWN && e.type < SDL_JOYAXISMOTION) ||
                            (e.type >= SDL_FINGERDOWN && e.type <= SDL_FINGERMOTION);
        if (forwardInput || !pointerOrKey)
            input_->handle(e);
        else
            input_->handleWindowKey(e);
    }
    // A toggle of fullscreen or a resize during the events is drawn at its new size at once.
    syncSize();
    return !closed_;
}

void DesktopView::draw() {
    renderer_->clearBars(drawableWidth_, drawableHeight_);
    ui_.clear();
    collector_.collect(*rt_, ui_, rt_->time().unscaledTime());
    renderer_->render(*rt_, ui_, viewport_.width, viewport_.height);
}

std::string DesktopView::writePng(const std::string& path) {
    // The back buffer after a swap holds nothing defined, so the frame is drawn again first.
    draw();
    std::string error;
    if (!renderer_->writePng(path, viewport_.width, viewport_.height, error)) return error;
    return {};
}

}  // namespace app
