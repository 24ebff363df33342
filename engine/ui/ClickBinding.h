#pragma once
// A click binding written in content: when the button on this object is clicked, the named
// operation (published through UiActions) runs on the target component. Several bindings on one
// object run in component order. A binding whose operation does not exist is reported when it
// starts and when it is clicked, naming the object and the operation.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Reflection.h"

namespace engine {

class ClickBinding : public Component {
  public:
    Handle<Component> target;
    std::string action;

    // Runs the operation; false when the target or the operation is missing (logged).
    bool run();
    // Whether the target exists and publishes the operation.
    bool valid() const;

    void onFirstFrame() override;

    static void reflect(TypeBuilder<ClickBinding>& t);

  private:
    void reportMissing() const;
};

}  // namespace engine
