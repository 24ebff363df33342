/*
 * Opens a game controller through SDL and turns named pulses into motor strengths and durations.
 * Nothing is felt until refresh has started the controller subsystem and set pad_. A failure pulse
 * plays its first beat at once and queues two more, which update plays as time passes.
 */
#include "app/desktop/platform/GamepadRumble.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace app {

GamepadRumble::~GamepadRumble() {
    if (pad_) SDL_GameControllerClose(pad_);
    if (ownsSubsystem_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

void GamepadRumble::refresh() {
    if (!ownsSubsystem_) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) return;
        ownsSubsystem_ = true;
    }
    // A pad that is still attached is kept, so calling again does not interrupt it.
    if (pad_ && SDL_GameControllerGetAttached(pad_)) return;
    if (pad_) SDL_GameControllerClose(pad_), pad_ = nullptr;
    for (int i = 0; i < SDL_NumJoysticks(); ++i)
        if (SDL_IsGameController(i) && (pad_ = SDL_GameControllerOpen(i))) break;
}

void GamepadRumble::rumble(float strength, int ms) {
    if (!pad_ || ms <= 0) return;
    // The clamp keeps the product within Uint16: 0.25 gives 16383 and anything above 1 gives
    // 65535.
    auto level = static_cast<Uint16>(std::clamp(strength, 0.0f, 1.0f) * 65535.0f);
    SDL_GameControllerRumble(pad_, level, level, static_cast<Uint32>(ms));
}

void GamepadRumble::pulse(std::string_view kind, int ms) {
    if (kind == "soft")
        rumble(0.25f, ms > 0 ? ms : 20);
    else if (kind == "medium")
        rumble(0.5f, ms > 0 ? ms : 40);
    else if (kind == "heavy")
        rumble(1.0f, ms > 0 ? ms : 60);
    else if (kind == "failure") {
        rumble(0.8f, 60);
        beatsLeft_ = 2;
        // Beats last 60 ms and start 120 ms apart, so about 60 ms of stillness separates them. The
        // times passed to update must come from the SDL_GetTicks clock.
        nextBeat_ = SDL_GetTicks() + 120;
    } else
        rumble(0.6f, ms);
}

void GamepadRumble::update(std::uint32_t nowMs) {
    if (beatsLeft_ <= 0 || nowMs < nextBeat_) return;
    rumble(0.8f, 60);
    --beatsLeft_;
    nextBeat_ = nowMs + 120;
}

}  // namespace app
