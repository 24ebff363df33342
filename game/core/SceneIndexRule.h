#pragma once
// Which level scene a saved level plays in. The build holds a loader scene, the n level scenes
// "Level 1" ... "Level n" and one more scene that is not a level, so n = scene count - 2, and
// level L plays in scene L mod n (n where that is 0): with n = 5, level 6 replays "Level 1".
#include <optional>
#include <string>

namespace game {

struct SceneIndex {
    int index = 0;
    bool wrapped = false;  // the remainder was 0, so the index is n
    std::string sceneName() const { return "Level " + std::to_string(index); }
};

// Empty when the build has no level scene (fewer than three scenes): there is nothing to load.
inline std::optional<SceneIndex> sceneIndexFor(int level, int sceneCountInBuild) {
    int n = sceneCountInBuild - 2;
    if (n <= 0) return std::nullopt;
    int i = level % n;
    if (i < 0) i += n;  // a negative level (hand-edited store) still names a real scene
    if (i == 0) return SceneIndex{n, true};
    return SceneIndex{i, false};
}

}  // namespace game
