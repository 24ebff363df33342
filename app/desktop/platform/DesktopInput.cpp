/*
 * Translates SDL events into pointer, text and pause calls on the run, and a few keys into hooks.
 * Mouse positions are scaled from window coordinates to drawable pixels and finger positions from
 * 0..1 fractions, both with y flipped; pointer() then makes them relative to the viewport.
 * setSizes must be called again whenever the window changes, since positions are computed from its
 * values.
 */
#include "app/desktop/platform/DesktopInput.h"

#include <SDL2/SDL.h>

#include "engine/core/Runtime.h"

namespace app {

void DesktopInput::pointer(int kind, float px, float py) {
    engine::Vec2 p{viewport_.gameX(px), viewport_.gameY(py)};
    engine::Input& in = rt_.input();
    if (kind == 0) {
        held_ = true;
        in.queuePointerDown(p);
    } else if (kind == 1) {
        in.queuePointerMove(p);
    } else if (held_) {
        // A release counts only after a press, so a stray or second one is dropped. The up call
        // carries no position, so the move before it brings the pointer to where it was let go.
        held_ = false;
        in.queuePointerMove(p);
        in.queuePointerUp();
    }
}

bool DesktopInput::handleWindowKey(const SDL_Event& e) {
    if (e.type != SDL_KEYDOWN) return false;
    const SDL_Keycode key = e.key.keysym.sym;
    const std::function<void()>* hook = key == SDLK_F11   ? &hooks_.fullscreen
                                        : key == SDLK_F12 ? &hooks_.screenshot
                                        : key == SDLK_F9  ? &hooks_.saveReplay
                                                          : nullptr;
    if (!hook) return false;
    // A held key repeats its key-down: one press, one toggle, one file.
    if (!e.key.repeat && *hook) (*hook)();
    // A window key counts as handled even when its hook is empty or the press is a repeat, so
    // handle() stops there.
    return true;
}

void DesktopInput::handle(const SDL_Event& e) {
    auto mouseX = [&](int x) {
        return static_cast<float>(x) * static_cast<float>(pixW_) / static_cast<float>(winW_);
    };
    // SDL counts y from the top, so it is flipped in window units before scaling: y = 200 in an
    // 800 high window with 1600 pixels becomes 600, then 1200.
    auto mouseY = [&](int y) {
        return static_cast<float>(winH_ - y) * static_cast<float>(pixH_) / static_cast<float>(winH_);
    };
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch screens also send mouse events; the finger events below carry those.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
            pointer(e.type == SDL_MOUSEBUTTONDOWN ? 0 : 2, mouseX(e.button.x), mouseY(e.button.y));
            return;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            pointer(1, mouseX(e.motion.x), mouseY(e.motion.y));
            return;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            int kind = e.type == SDL_FINGERDOWN ? 0 : e.type == SDL_FINGERMOTION ? 1 : 2;
            // Finger positions are fractions of the window, so they need the drawable's size but
            // not the window's.
            pointer(kind, e.tfinger.x * static_cast<float>(pixW_),
                    (1.0f - e.tfinger.y) * static_cast<float>(pixH_));
            return;
        }
        case SDL_TEXTINPUT:
            rt_.input().queueText(e.text.text);
            return;
        case SDL_KEYDOWN:
            if (handleWindowKey(e)) return;
            // Held, a key repeats its key-down: text keys type again, Esc acts once per press.
            if (e.key.keysym.sym == SDLK_BACKSPACE)
                rt_.input().queueText("\b");
            else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER)
                rt_.input().queueText("\n");
            else if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat && hooks_.escape)
                hooks_.escape();
            return;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                rt_.sendAppPause(true);
            else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                rt_.sendAppPause(false);
            return;
        case SDL_QUIT:
            if (hooks_.quit) hooks_.quit();
            return;
        default:
            return;
    }
}

}  // namespace app
