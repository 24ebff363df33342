/*
 * Creates an SDL window with an OpenGL context and handles swapping, vsync and fullscreen for it.
 * open must succeed before the other methods are used, because they pass window_ on unchecked.
 * When open fails partway, the members already set tell the destructor what to release.
 */
#include "app/desktop/platform/GlWindow.h"

#include <SDL2/SDL.h>

namespace app {

// Released in the reverse order of creation: the context belongs to the window, and the window to
// the video subsystem.
GlWindow::~GlWindow() {
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    if (ownsVideo_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool GlWindow::open(const std::string& title, int width, int height, bool resizable, std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return false;
    }
    // Set before the later steps, so that the destructor shuts video down even when the window or
    // context fails.
    ownsVideo_ = true;
#ifdef __EMSCRIPTEN__
    // In a browser: WebGL 2, which is OpenGL ES 3.0.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
#else
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
#endif
    // SDL reads these attributes when it creates the window and context, so they have to be set
    // before both.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | (resizable ? SDL_WINDOW_RESIZABLE : 0);
    window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        error = std::string("SDL window: ") + SDL_GetError();
        return false;
    }
    // SDL also makes the new context current, so GL calls can follow straight after open.
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        return false;
    }
    return true;
}

void GlWindow::drawableSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(window_, &w, &h);
}
void GlWindow::swap() {
    SDL_GL_SwapWindow(window_);
}
// The swap interval applies to the current context, so call this after open.
void GlWindow::setVsync(bool on) {
    SDL_GL_SetSwapInterval(on ? 1 : 0);
}

void GlWindow::toggleFullscreen() {
    // Flipped first: below, true means entering fullscreen, when the windowed size is saved before
    // SDL changes it.
    fullscreen_ = !fullscreen_;
    // Leaving fullscreen, some window managers keep the desktop's size: the window gets its own back.
    if (fullscreen_) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
    SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    if (!fullscreen_ && windowedWidth_ > 0) SDL_SetWindowSize(window_, windowedWidth_, windowedHeight_);
}

}  // namespace app
