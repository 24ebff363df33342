#pragma once
// The GL textures of the procedural art and the font, made on first use. An unknown name is
// reported once on the error log and drawn as plain white.
#include <map>
#include <set>
#include <string>

#include "app/desktop/art/FontAtlas.h"
#include "app/desktop/render/GlResources.h"

namespace engine {
class Log;
}

namespace app {

class ArtCache {
  public:
    explicit ArtCache(engine::Log* log) : log_(log) {}
    // Loads the font; false with the reason when the file is missing.
    bool loadFont(const std::string& path, std::string& error);
    const FontAtlas& font() const { return font_; }
    engine::Log* log() const { return log_; }
    GLuint fontTexture() const { return fontTexture_.id(); }
    GLuint texture(const std::string& name);  // tiling material textures; 0 for none
    GLuint picture(const std::string& name);  // UI and sprite pictures; 0 for none

  private:
    GLuint find(std::map<std::string, GlTexture>& cache, const std::string& name, bool repeat);
    engine::Log* log_;
    FontAtlas font_;
    GlTexture fontTexture_;
    std::map<std::string, GlTexture> textures_, pictures_;
    std::set<std::string> reported_;
};

}  // namespace app
