#pragma once
// Everything that draws one frame: the scene, then the UI on top; and reading the frame back as a
// PNG. Needs a current OpenGL 3.3 context.
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/art/UiDrawList.h"
#include "app/desktop/render/ArtCache.h"
#include "app/desktop/render/QuadBatch.h"
#include "app/desktop/render/SceneRenderer.h"
#include "app/desktop/render/UiRenderer.h"

namespace app {

class FrameRenderer {
  public:
    explicit FrameRenderer(engine::Log* log) : art_(log), scene_(batch_, art_), ui_(batch_, art_) {}
    // Compiles shaders and loads the font (empty: the installed copy, else the system's); false
    // with the reason.
    bool init(std::string& error, const std::string& fontPath = "");
    void render(engine::Runtime& rt, const UiDrawList& ui, int width, int height);
    // Where in the drawable the frame of render() goes (its bottom left corner); readPixels reads
    // from there too.
    void setOrigin(int x, int y) { originX_ = x, originY_ = y, scene_.setOrigin(x, y), ui_.setOrigin(x, y); }
    // Clears the whole drawable to black: what the game's frame leaves uncovered (pillarbox bars).
    void clearBars(int drawableWidth, int drawableHeight) const;
    // The frame's pixels, RGBA, rows top first.
    std::vector<std::uint8_t> readPixels(int width, int height) const;
    bool writePng(const std::string& path, int width, int height, std::string& error) const;
    const RenderStats& stats() const { return scene_.stats(); }
    PassClock& clock() { return scene_.clock(); }
    const ArtCache& art() const { return art_; }

  private:
    QuadBatch batch_;
    ArtCache art_;
    SceneRenderer scene_;
    UiRenderer ui_;
    std::vector<engine::ScreenRect> covered_;  // reused from frame to frame
    int originX_ = 0, originY_ = 0;
};

}  // namespace app
