/*
 * Keeps one process-wide table of actions keyed by class and name, and resolves a name from the
 * component's most derived class towards its bases.
 */
#include "engine/ui/UiActions.h"

#include "engine/core/TypeRegistry.h"

namespace engine {

UiActions& UiActions::instance() {
    static UiActions actions;
    return actions;
}

const UiActions::Action* UiActions::find(const Component& target, std::string_view name) const {
    std::string key(name);
    if (auto it = actions_.find({std::type_index(typeid(target)), key}); it != actions_.end())
        return &it->second;
    for (const TypeInfo* t = target.type(); t; t = t->base)
        if (auto it = actions_.find({t->cppType, key}); it != actions_.end()) return &it->second;
    return nullptr;
}

std::vector<std::string> UiActions::names(const Component& target) const {
    std::vector<std::string> out;
    // An action hidden by a derived class's action of the same name fails this comparison, so each
    // name is listed once.
    for (auto& [key, action] : actions_)
        if (find(target, key.second) == &action) out.push_back(key.second);
    return out;
}

}  // namespace engine
