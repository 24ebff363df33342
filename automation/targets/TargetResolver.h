#pragma once
// Turns a script's TARGET into the object or component it names:
//   PATH            object names from a root joined by "/", "#k" = child number k, "//NAME" anywhere
//   @Type           the first component of that registered type (derived types match)
//   @Type#k         the component of that type on the k-th object holding one (from 0)
//   @Type.field     what that component's reference field points at (also @Type#k.field)
//   PATH:Type       the component of that type on the object at PATH
// The active scene is searched first, then the scene of objects kept across loads. Inactive
// objects are found too, so scripts can inspect hidden panels.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Component;
class Runtime;
class SceneObject;
struct TypeInfo;
}  // namespace engine

namespace automation {

struct Target {
    engine::SceneObject* object = nullptr;   // the object named, or the component's object
    engine::Component* component = nullptr;  // set when the target names a component
    std::string error;                       // why nothing was found
    explicit operator bool() const { return object != nullptr; }
};

class TargetResolver {
  public:
    explicit TargetResolver(engine::Runtime& runtime) : runtime_(runtime) {}

    Target resolve(std::string_view text) const;
    engine::SceneObject* findObject(std::string_view path) const;
    // First component (depth first, active scene then the kept objects) whose type is `type`.
    engine::Component* findComponent(const engine::TypeInfo& type) const;
    // First component, in the same order, that `accept` takes.
    engine::Component* findComponentWhere(const std::function<bool(const engine::Component&)>& accept) const;
    static engine::Component* componentOn(const engine::SceneObject& object, const engine::TypeInfo& type);
    // The first component of `type` on every object holding one, in scene order (depth first,
    // active scene then the kept objects); only `under` and its descendants when given.
    std::vector<engine::Component*> findComponents(const engine::TypeInfo& type,
                                                   const engine::SceneObject* under = nullptr) const;
    // A registered component type by name, or null with the reason in `error`.
    static const engine::TypeInfo* componentType(std::string_view name, std::string& error);

  private:
    Target resolveTypeRef(std::string_view text) const;
    Target resolvePathType(std::string_view path, std::string_view typeName) const;
    Target followField(engine::Component& owner, std::string_view fieldName) const;

    engine::Runtime& runtime_;
};

}  // namespace automation
