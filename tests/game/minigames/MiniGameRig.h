#pragma once
// A level scene with a game controller and its panels on the gameplay panel, plus builders for
// the objects the level-end and mini-game components address by child numbers.
#include <string>

#include "engine/presentation/SceneText.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "tests/game/core/GameRig.h"

namespace minigametest {

class MiniGameRig : public gametest::GameRig {
  public:
    MiniGameRig() {
        options.startWithGamePlay = true;
        startLevel();
    }

    engine::Scene& scene() { return rt.activeScene(); }
    engine::SceneObject* make(const std::string& name, engine::SceneObject* parent = nullptr) {
        return scene().createObject(name, parent);
    }
    // An object whose child 0 holds a filled image on its child 0.
    engine::Image* addFill(engine::SceneObject& owner) {
        engine::SceneObject* bar = make("Bar", &owner);
        auto* img = make("Fill", bar)->addComponent<engine::Image>();
        img->fillMethod = engine::FillMethod::Horizontal;
        img->setFillAmount(0);
        return img;
    }
    engine::TextLabel* addLabel(engine::SceneObject& parent, const std::string& name) {
        return make(name, &parent)->addComponent<engine::TextLabel>();
    }
    bool loggedError(const std::string& text) const { return logs->containsError(text); }
    // A template whose root is named `name` (and carries what `fill` adds).
    template <class F>
    std::shared_ptr<engine::Template> makeTemplate(const std::string& name, F&& fill) {
        auto root = engine::SceneObject::createDetached(name);
        fill(*root);
        return std::make_shared<engine::Template>(name, std::move(root));
    }
};

}  // namespace minigametest
