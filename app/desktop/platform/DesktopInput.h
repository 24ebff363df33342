#pragma once
// Turns SDL events into the engine's input: the mouse (or one finger) is the primary pointer in
// screen pixels with the origin at the bottom left; typed text goes to the focused input field
// (backspace arrives as "\b", Enter as "\n"); window focus loss and gain pause and resume the app; Esc, F11
// and F12 go to hooks (pause button, fullscreen, screenshot); F9 saves the session's replay. Each
// press of those acts once, however long the key is held.
#include <functional>

#include "app/desktop/platform/GameViewport.h"

union SDL_Event;

namespace engine {
class Runtime;
}

namespace app {

struct DesktopHooks {
    std::function<void()> escape, fullscreen, screenshot, quit;
    std::function<void()> saveReplay;  // F9
};

class DesktopInput {
  public:
    DesktopInput(engine::Runtime& rt, DesktopHooks hooks) : rt_(rt), hooks_(std::move(hooks)) {}
    // Window size in window coordinates and the drawable's size in pixels (they differ on HiDPI),
    // and where in the drawable the game is drawn: pointer positions reach the run in its pixels.
    void setSizes(int windowW, int windowH, int pixelW, int pixelH, GameViewport viewport = {}) {
        winW_ = windowW, winH_ = windowH, pixW_ = pixelW, pixH_ = pixelH, viewport_ = viewport;
    }
    void handle(const SDL_Event& e);
    // F9, F11 and F12 alone: they act on the window and the session's files, never on the game, so
    // they work while a script or a replay is the game's only player. True when `e` was one.
    bool handleWindowKey(const SDL_Event& e);
    bool pointerHeld() const { return held_; }

  private:
    void pointer(int kind, float px, float py);  // 0 down, 1 move, 2 up
    engine::Runtime& rt_;
    DesktopHooks hooks_;
    int winW_ = 1, winH_ = 1, pixW_ = 1, pixH_ = 1;
    GameViewport viewport_;
    bool held_ = false;
};

}  // namespace app
