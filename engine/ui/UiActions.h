#pragma once
// Named operations that content may bind to a button's click (see ClickBinding): a component class
// publishes its parameterless operations by name, and derived classes inherit them.
//
//   engine::UiActions::instance().add<VariableManager>("StartGame", &VariableManager::StartGame);
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class UiActions {
  public:
    using Action = std::function<void(Component&)>;

    static UiActions& instance();

    template <class T>
    void add(std::string name, void (T::*method)()) {
        actions_[{std::type_index(typeid(T)), std::move(name)}] = [method](Component& c) {
            (static_cast<T&>(c).*method)();
        };
    }
    // The action for the component's class or its nearest registered base class; null when none.
    const Action* find(const Component& target, std::string_view name) const;
    // The names of the actions `target` has, sorted.
    std::vector<std::string> names(const Component& target) const;

  private:
    std::map<std::pair<std::type_index, std::string>, Action> actions_;
};

}  // namespace engine
