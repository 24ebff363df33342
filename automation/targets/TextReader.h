#pragma once
// Reads the text a label shows: a UI text label or a scene text, found by registered type name
// so that any label class derived from those counts too.
#include <optional>
#include <string>

namespace engine {
class SceneObject;
}

namespace automation {

// The text of the first label component on the object; nullopt when it has none.
std::optional<std::string> readShownText(const engine::SceneObject& object);

}  // namespace automation
