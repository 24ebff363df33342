#pragma once
// Holds the three remote values for the rest of the game. The first scene that has one creates
// the survivor, which reads the values once per app run and outlives scene loads; later copies
// remove their whole object.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Reflection.h"

namespace game {

class RemoteVariables : public engine::Component {
  public:
    static inline engine::Handle<RemoteVariables> instance;
    static inline int interstitialWaitTime = 120;
    static inline int interstitial_start_level = 1;
    static inline bool show_economy_button = false;

    void onCreate() override;
    static void SetRemoteVariables();
    static std::vector<std::string> SplitToArray(const std::string& str);

    static void reflect(engine::TypeBuilder<RemoteVariables>& t);

  private:
    int waitTime() const { return interstitialWaitTime; }
    void setWaitTime(int v) { interstitialWaitTime = v; }
    int startLevel() const { return interstitial_start_level; }
    void setStartLevel(int v) { interstitial_start_level = v; }
    bool economyButton() const { return show_economy_button; }
    void setEconomyButton(bool v) { show_economy_button = v; }
};

}  // namespace game
