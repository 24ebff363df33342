#pragma once
// The SDL window with an OpenGL 3.3 core context (SDL's offscreen driver works the same, through
// EGL, where there is no display).
#include <string>

struct SDL_Window;

namespace app {

class GlWindow {
  public:
    GlWindow() = default;
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    // False with the reason when SDL, the window or the context cannot be made.
    bool open(const std::string& title, int width, int height, bool resizable, std::string& error);
    void drawableSize(int& w, int& h) const;
    void swap();
    void toggleFullscreen();
    void setVsync(bool on);
    SDL_Window* handle() const { return window_; }

  private:
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool fullscreen_ = false;
    int windowedWidth_ = 0, windowedHeight_ = 0;
    bool ownsVideo_ = false;
};

}  // namespace app
