/*
 * Tracks a named state, the time spent in it and a set of boolean parameters. play switches state
 * and restarts the clock, which onUpdate then advances by each frame's delta time.
 */
#include "engine/presentation/Animator.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

void Animator::setBool(std::string_view name, bool value) {
    // A parameter is true exactly when its name is in the list; setting it twice adds no
    // duplicate.
    auto it = std::find(trueParameters.begin(), trueParameters.end(), name);
    if (value && it == trueParameters.end()) trueParameters.emplace_back(name);
    if (!value && it != trueParameters.end()) trueParameters.erase(it);
}

bool Animator::getBool(std::string_view name) const {
    return std::find(trueParameters.begin(), trueParameters.end(), name) != trueParameters.end();
}

bool Animator::hasState(std::string_view stateName) const {
    // An empty state list accepts any name.
    return states.empty() || std::find(states.begin(), states.end(), stateName) != states.end();
}

void Animator::play(std::string_view stateName) {
    if (!hasState(stateName)) {
        if (hasObject()) object().logError("Animator has no state '" + std::string(stateName) + "'");
        return;
    }
    state = std::string(stateName);
    stateTime = 0;
}

void Animator::onCreate() {
    // A state that is already set is kept along with its time; otherwise defaultState is used,
    // then the first listed state.
    if (!state.empty()) return;
    state = !defaultState.empty() ? defaultState : (states.empty() ? std::string() : states.front());
}

void Animator::onUpdate() {
    stateTime += time().deltaTime();
}

void Animator::reflect(TypeBuilder<Animator>& t) {
    t.field("states", &Animator::states)
        .field("defaultState", &Animator::defaultState)
        .field("trueParameters", &Animator::trueParameters)
        .field("state", &Animator::state)
        .field("stateTime", &Animator::stateTime);
}

}  // namespace engine
