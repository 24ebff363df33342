#pragma once
// A text label standing in the scene. `fontSize` is the height of a line in world units; the label
// is centred on its object and, when billboarded, turns to face the camera.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/math/Vec.h"

namespace engine {

class SceneText : public Component {
  public:
    std::string text;
    Color color;
    float fontSize = 1;
    bool billboard = true;

    void setText(std::string t) { text = std::move(t); }

    static void reflect(TypeBuilder<SceneText>& t);
};

}  // namespace engine
