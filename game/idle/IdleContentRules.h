#pragma once
// What loading alone cannot tell of an idle level: zones without their ring, tag or trigger
// volume, resource types without a template, sites that need a type no collect zone of the level
// makes, building targets that are no sites. Content checks run these on every scene.
#include <string>
#include <vector>

namespace engine {
class Scene;
}

namespace game {

// One line per problem: "object path: what is wrong".
std::vector<std::string> idleSceneProblems(const engine::Scene& scene);

// Adds idleSceneProblems to the content checks (once, however often it is called).
void addIdleContentRules();

}  // namespace game
