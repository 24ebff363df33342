#pragma once
// `create-level-end`: generates the level-end obstacle field of a scene. It builds the scene,
// runs EndGameManager::CreateLevelEnd on every level-end object in it, and writes the result
// back: the obstacles and the prize as template instances (hit points, scale and labels as
// overrides), the highscore marker where the saved highscore puts it. Running it again replaces
// the field it wrote before.
//
// A level-end object is either a plain object of the scene file or the root of a template
// instance; one that lies inside a template instance cannot be written and is reported.
#include <string>

#include "authoring/AuthoringCommand.h"

namespace tools {

class CreateLevelEndCommand : public AuthoringCommand {
  public:
    std::string storePath;  // saved data to read the highscore from; none reads it as 0

    std::string name() const override { return "create-level-end"; }
    std::string description() const override {
        return "generate the level-end obstacle field of a scene from its EndGameManager";
    }
    void addOptions(CLI::App& app) override;
    std::string apply(AuthoringContext& context) override;
};

}  // namespace tools
