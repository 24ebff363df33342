#pragma once
// One button of the tuning page's list: a click opens the editor on this button's asset.
#include <memory>

#include "engine/core/Asset.h"
#include "engine/core/Component.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "game/devtools/SetVariables.h"

namespace game {

class ButtonData : public engine::Component {
  public:
    engine::Handle<game::SetVariables> SetVariables;
    std::shared_ptr<engine::Asset> currentObject;
    engine::Handle<engine::Button> button;

    void onFirstFrame() override;
    void DataSender();

    static void reflect(engine::TypeBuilder<ButtonData>& t);
};

}  // namespace game
