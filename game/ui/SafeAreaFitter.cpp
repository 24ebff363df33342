/*
 * Turns the safe area from screen units into anchor fractions and writes them to the RectTransform
 * on the same object. Without that component or a positive screen size it logs an error and leaves
 * the anchors alone.
 */
#include "game/ui/SafeAreaFitter.h"

#include "engine/core/Runtime.h"
#include "engine/presentation/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/PanelParts.h"

namespace game {

SafeAreaFitter::Anchors SafeAreaFitter::anchorsFor(const engine::ScreenRect& s, int width, int height) {
    auto w = static_cast<float>(width), h = static_cast<float>(height);
    // Width and height must be non-zero, which onCreate checks first. On a 1000 x 2000 screen, an
    // area at (0, 100) sized 1000 x 1800 gives (0, 0.05) to (1, 0.95).
    return {s.x / w, s.y / h, (s.x + s.width) / w, (s.y + s.height) / h};
}

void SafeAreaFitter::onCreate() {
    auto* rect = getComponent<engine::RectTransform>();
    if (!rect) return ui::missing(*this, "RectTransform on its object");
    auto* screen = runtime().service<engine::Screen>();
    if (!screen || screen->width() <= 0 || screen->height() <= 0) {
        object().logError("SafeAreaFitter: no screen size to fit to");
        return;
    }
    Anchors a = anchorsFor(screen->safeArea(), screen->width(), screen->height());
    rect->anchorMin = {a.minX, a.minY};
    rect->anchorMax = {a.maxX, a.maxY};
}

}  // namespace game
