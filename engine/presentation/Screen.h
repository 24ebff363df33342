#pragma once
// The game's screen in pixels (origin bottom left, y up) and its safe area. Headless runs use the
// size given on the command line; the desktop app keeps it equal to the window's pixel size.
#include "engine/core/Service.h"
#include "engine/math/Vec.h"

namespace engine {

struct ScreenRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool contains(Vec2 p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool operator==(const ScreenRect&) const = default;
};

class Screen : public Service {
  public:
    Screen(int width = 1080, int height = 1920) { resize(width, height); }
    int width() const { return width_; }
    int height() const { return height_; }
    float aspect() const {
        return height_ > 0 ? static_cast<float>(width_) / static_cast<float>(height_) : 1.0f;
    }
    // Resizing resets the safe area to the whole screen.
    void resize(int width, int height) {
        width_ = width;
        height_ = height;
        safeArea_ = {0, 0, static_cast<float>(width), static_cast<float>(height)};
    }
    const ScreenRect& safeArea() const { return safeArea_; }
    void setSafeArea(ScreenRect r) { safeArea_ = r; }

  private:
    int width_ = 1080, height_ = 1920;
    ScreenRect safeArea_;
};

}  // namespace engine
