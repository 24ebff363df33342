/*
 * Builds procedural textures and pictures by name and keeps them as GL textures, along with the
 * font atlas. Both lookups go through find, each with its own map, so one name can exist as a
 * repeating texture and as a clamped picture.
 */
#include "app/desktop/render/ArtCache.h"

#include <fmt/format.h>

#include "app/desktop/art/ProceduralArt.h"
#include "engine/core/Log.h"

namespace app {

bool ArtCache::loadFont(const std::string& path, std::string& error) {
    if (!font_.load(path, 64, error)) return false;
    fontTexture_ = GlTexture(font_.atlas(), false, true);
    return true;
}

GLuint ArtCache::find(std::map<std::string, GlTexture>& cache, const std::string& name, bool repeat) {
    // An empty name means no art was asked for, so it is not reported.
    if (name.empty()) return 0;
    auto it = cache.find(name);
    if (it != cache.end()) return it->second.id();
    Pixmap p = repeat ? makeTexture(name) : makePicture(name);
    if (p.width() == 0) {
        // reported_ serves both maps, so a name missing from both is logged only once.
        if (log_ && reported_.insert(name).second)
            log_->error(fmt::format("renderer: no {} named '{}'", repeat ? "texture" : "picture", name));
        // The empty texture has id 0 and remembers the failure, so later lookups do not try to
        // generate it again.
        cache.emplace(name, GlTexture());
        return 0;
    }
    return cache.emplace(name, GlTexture(p, repeat, true)).first->second.id();
}

GLuint ArtCache::texture(const std::string& name) {
    return find(textures_, name, true);
}
GLuint ArtCache::picture(const std::string& name) {
    return find(pictures_, name, false);
}

}  // namespace app
