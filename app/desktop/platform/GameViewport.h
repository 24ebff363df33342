#pragma once
// Where the game is drawn in the window's drawable. The game is a portrait game: its UI is laid
// out for screens from 9:19.5 to 3:4, so a drawable wider than 3:4 (a landscape monitor in
// fullscreen, a window dragged wide) shows the game pillarboxed, centred at 3:4 with the drawable's
// full height, and black bars either side. The run's screen is the viewport's size, and pointer
// positions are taken relative to it, so what is drawn, what the UI lays out and where a click
// lands agree.
#include <algorithm>
#include <cmath>

namespace app {

struct GameViewport {
    static constexpr float kWidestAspect = 3.0f / 4.0f;  // width over height

    int x = 0, y = 0, width = 1, height = 1;

    static GameViewport fit(int drawableWidth, int drawableHeight) {
        GameViewport v;
        v.width = std::max(drawableWidth, 1), v.height = std::max(drawableHeight, 1);
        auto widest = static_cast<int>(std::lround(static_cast<float>(v.height) * kWidestAspect));
        if (v.width > widest) {
            v.x = (v.width - widest) / 2;
            v.width = widest;
        }
        return v;
    }
    // A drawable pixel (origin bottom left) in the game's screen pixels; outside the viewport it
    // lies off the game's screen, where no button is.
    float gameX(float drawableX) const { return drawableX - static_cast<float>(x); }
    float gameY(float drawableY) const { return drawableY - static_cast<float>(y); }
    bool operator==(const GameViewport&) const = default;
};

}  // namespace app
