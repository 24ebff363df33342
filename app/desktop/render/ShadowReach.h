#pragma once
// Where on screen the shadow map can darken one receiver. A point falls in shadow only when a
// caster lies towards the light from it, so a caster's reach is the column it sweeps along the
// light down to the receiver's floor; a box shadows itself only on its faces turned from the light.
// The screen splits into bands, and each band into the few spans those reaches cover. A receiver
// covering much of the screen then takes the filtered shadow compares only in those spans and is
// shaded without them elsewhere, which looks the same since no shadow falls there.
#include <vector>

#include "app/desktop/render/GlMath.h"

namespace app {

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;  // window pixels, origin bottom left
};

// A box in the world: its centre and half its edges along its own axes.
struct WorldBox {
    engine::Vec3 centre, half[3];
    // The unit cube under `model`, which holds every mesh kind.
    static WorldBox of(const Mat4& model);
};

class ShadowReach {
  public:
    static constexpr int kBand = 64;  // pixel rows a band spans

    // Starts a receiver seen through `viewProj` in a `width` x `height` view, lit along
    // `lightDir` (from the light into the scene); `margin` widens every reach for the filter.
    void begin(const Mat4& viewProj, engine::Vec3 lightDir, const WorldBox& receiver, float margin, int width,
               int height);
    // A caster other than the receiver; `pad` grows it (for a deformed shape).
    void addCaster(const WorldBox& caster, float pad = 0);
    // The receiver itself, a closed box that casts too: it shadows only its faces turned from the
    // light, and of those only the ones turned towards `eye` are drawn.
    void addSelf(engine::Vec3 eye);
    // Ends the receiver: the rectangles some shadow may reach; no shadow falls outside them.
    void finish();
    const std::vector<PixelRect>& reached() const { return reached_; }

  private:
    struct Span {
        int x0, x1;
    };
    static constexpr int kSpansPerBand = 3;  // more are joined across their narrowest gap
    // Adds what of the box lo..hi lies before the eye to the bands it covers.
    void cover(engine::Vec3 lo, engine::Vec3 hi);
    void sweep(engine::Vec3 lo, engine::Vec3 hi);
    void addSpan(std::vector<Span>& band, Span s);

    Mat4 viewProj_;
    engine::Vec3 light_, lo_, hi_;  // the receiver's bounds
    WorldBox receiver_;
    float margin_ = 0;
    bool all_ = false;  // a light too low to bound the reach
    int width_ = 0, height_ = 0;
    std::vector<std::vector<Span>> bands_;  // per band: apart, in order
    std::vector<PixelRect> reached_;
};

}  // namespace app
