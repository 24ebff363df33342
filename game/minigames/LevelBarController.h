#pragma once
// The progress bar beside the band's machine: every sheet adds its press percentage. Each whole
// level the bar fills, empties, counts up its caption and has the cookie display swap its model.
// Layout: child 0 holds the fill image on its child 0, child 1 is the caption; child 1 of the
// bar's parent carries the CookieLevelController.
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {
class Image;
}

namespace game {

class LevelBarController : public engine::Component {
  public:
    float levelPercentagee = 1;
    float rate = 0;
    int level = 1;

    void FillBar(float percentage);

    static void reflect(engine::TypeBuilder<LevelBarController>& t);

  private:
    engine::Routine fillAndLevelUp(engine::Handle<engine::Image> fill);
    void levelUp();
    void writeCaption();
};

}  // namespace game
