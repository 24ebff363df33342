/*
 * Looks sceneName up in the build list before asking the runtime to load it. The match is exact,
 * so a difference in letter case also ends in the error log.
 */
#include "game/devtools/SceneOpener.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"

namespace game {

void SceneOpener::Open() {
    auto& rt = runtime();
    const auto& build = rt.buildList();
    if (std::find(build.begin(), build.end(), sceneName) != build.end()) {
        rt.loadScene(sceneName);
        return;
    }
    logError("no scene '" + sceneName + "' in the build");
}

void SceneOpener::reflect(engine::TypeBuilder<SceneOpener>& t) {
    t.field("sceneName", &SceneOpener::sceneName);
}

}  // namespace game
