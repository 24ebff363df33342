#pragma once
// The window onto a run: it feeds window events to the run's input, keeps the run's screen at the
// drawable's pixel size, draws the scene and the UI tree, and writes frames as PNG files (F12, the
// end of a timed run, and the automation protocol's `screenshot`); F9 saves the session's replay.
#include <memory>
#include <string>

#include "app/desktop/platform/DesktopInput.h"
#include "app/desktop/platform/GameViewport.h"
#include "app/desktop/platform/GlWindow.h"
#include "app/desktop/render/FrameRenderer.h"
#include "app/desktop/render/UiCollector.h"
#include "automation/protocol/Probes.h"

namespace engine {
class Runtime;
}

namespace app {

class DesktopView : public automation::ScreenshotProvider {
  public:
    DesktopView() = default;
    // Opens the window with its GL context; false with the reason.
    bool open(const std::string& title, int width, int height, bool resizable, std::string& error);
    // Starts the renderer and shows `rt` from now on (its errors go to the run's log); false with
    // the reason. F12 screenshots go to `screenshotFolder`.
    bool attach(engine::Runtime& rt, std::string screenshotFolder, std::string& error);

    // Handles the pending window events. Pointer and keyboard input reach the run only when
    // `forwardInput` (a script or a replay drives the run on its own); F9, F11 and F12 act either
    // way. False once the window has been closed.
    bool pumpEvents(bool forwardInput = true);
    // Draws the run as it is now (the UI laid out afresh) into the back buffer.
    void draw();
    void present() { window_.swap(); }
    // Draws the current frame again and writes it; an empty string on success, else the reason.
    std::string writePng(const std::string& path) override;

    // The game's screen: the part of the drawable the game is drawn in (see GameViewport).
    int width() const { return viewport_.width; }
    int height() const { return viewport_.height; }
    const GameViewport& viewport() const { return viewport_; }
    GlWindow& window() { return window_; }
    const FrameRenderer& renderer() const { return *renderer_; }
    FrameRenderer& renderer() { return *renderer_; }

  private:
    void syncSize();
    // F9: the session's replay so far, beside the save.
    void saveReplay();

    GlWindow window_;
    std::unique_ptr<FrameRenderer> renderer_;
    std::unique_ptr<DesktopInput> input_;
    engine::Runtime* rt_ = nullptr;
    UiCollector collector_;
    UiDrawList ui_;
    std::string screenshotFolder_;
    GameViewport viewport_;
    int shots_ = 0, replays_ = 0;
    int drawableWidth_ = 0, drawableHeight_ = 0;
    bool closed_ = false;
};

}  // namespace app
