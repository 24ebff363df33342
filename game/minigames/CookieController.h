#pragma once
// The cookie cutter of the mini-game: it stamps up and down over the planes and pays per cookie.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class CookieController : public engine::Component {
public:
    static inline engine::Event<float> OnCookieGiveMoney;

    float speed = 1;
    float moneyAmount = 1;
    bool canSpawn = false;
    engine::Handle<engine::SceneObject> minigame;
};

}  // namespace game
