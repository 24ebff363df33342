#pragma once
// Everything that draws one frame: the scene, then the UI on top; and reading the frame back as a
// PNG. Needs a current OpenGL 3.3 context.
#include <memory>
#include <string>
#include <vector>

#include "app/desktop/render/ArtCache.h"
#include "app/desktop/render/QuadBatch.h"
#include "app/desktop/render/SceneRenderer.h"
#include "app/desktop/art/UiDrawList.h"
#include "app/desktop/render/UiRenderer.h"

namespace app {

class FrameRenderer {
  public:
    explicit FrameRenderer(engine::Log* log) : art_(log), scene_(batch_, art_), ui_(batch_, art_) {}
    // Compiles shaders and loads the font (empty: the installed copy, else the system's); false
    // with the reason.
    bool init(std::string& error, const std::string& fontPath = "");
    void render(engine::Runtime& rt, const UiDrawList& ui, int width, int height);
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
};

}  // namespace app
