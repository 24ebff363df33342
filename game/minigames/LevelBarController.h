#pragma once
// The progress bar beside the band's machine: every sheet adds its press percentage.
#include "engine/core/Component.h"

namespace game {

class LevelBarController : public engine::Component {
public:
    float levelPercentagee = 1;
    float rate = 0;
    int level = 1;

    void FillBar(float percentage);
};

}  // namespace game
