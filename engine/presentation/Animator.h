#pragma once
// A state machine the game drives by hand: boolean parameters and a current state that play()
// switches. The listed states are the ones content bound to something (camera shots, looks); an
// empty list accepts any name. What a state looks like is up to its readers (the camera rig, the
// app's renderer).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class Animator : public Component {
  public:
    std::vector<std::string> states;
    std::string defaultState;
    // Run time: the parameters that are true, the state playing and how long it has played.
    std::vector<std::string> trueParameters;
    std::string state;
    float stateTime = 0;

    void setBool(std::string_view name, bool value);
    bool getBool(std::string_view name) const;
    // Switches to the state; an unknown state logs an error and keeps the current one.
    void play(std::string_view stateName);
    const std::string& currentState() const { return state; }
    bool hasState(std::string_view stateName) const;

    void onCreate() override;
    void onUpdate() override;

    static void reflect(TypeBuilder<Animator>& t);
};

}  // namespace engine
