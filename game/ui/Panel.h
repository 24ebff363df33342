#pragma once
// The base of every full-screen panel. The panel manager calls Initialize once (wiring buttons
// and subscriptions) and then Hide; Show and Hide switch the panel's object on and off.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace game {

class Panel : public engine::Component {
  public:
    // The main panels beside which auxiliary panels and buttons appear (a set of bits).
    enum class SidePanels : std::int32_t {
        startPanel = 1,
        gamePlayPanel = 2,
        levelCompletedPanel = 4,
        gameOverPanel = 8
    };

    static bool shares(SidePanels a, SidePanels b) {
        return (static_cast<std::int32_t>(a) & static_cast<std::int32_t>(b)) != 0;
    }

    virtual void Initialize() = 0;
    virtual void Hide();
    virtual void Show();
};

}  // namespace game
