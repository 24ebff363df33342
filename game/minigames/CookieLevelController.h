#pragma once
// The cookie display beside the level bar: each level-up shrinks the model shown (child 0) and
// puts the next level's cookie model in its place.
#include <memory>
#include <vector>

#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace game {

class CookieLevelController : public engine::Component {
  public:
    std::vector<std::shared_ptr<engine::Template>> cookies;

    // Shows cookies[index]. A request made while a swap is still shrinking the old model is
    // folded into that swap, which then ends on the newest model asked for.
    void UpgradeCookie(int index);

    static void reflect(engine::TypeBuilder<CookieLevelController>& t);

  private:
    void swapIn(engine::SceneObject& old);
    int pendingIndex_ = -1;
};

}  // namespace game
