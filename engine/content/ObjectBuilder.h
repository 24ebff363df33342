#pragma once
// Builds object trees from content JSON in two passes: first every object and component (plain
// objects and template instances with their overrides), then every field, so a reference may name
// any object of the same scene or template whatever its place in the file.
//
// An object:   {"name", "tag", "active", "position", "rotation" (Euler degrees), "scale",
//               "components": [{"type", "enabled", "fields": {name: value}}], "children": [...]}
// An instance: {"template": id, any of the keys above (added to or replacing the template's root),
//               "overrides": [{"object": path inside the instance, "name", "tag", "active",
//                              "position", "rotation", "scale", "component": type, "enabled",
//                              "fields": {...}}]}
// References: an object path from a root of the scene (in a template, from its root, whose name
// is the first segment), "path:Type" or "path" for a component, an id for an asset or template.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/ContentError.h"
#include "engine/content/ContentLookup.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

class Scene;
class SceneObject;
class Component;

class ObjectBuilder : public RefResolver {
  public:
    // Objects one scene or template may hold, counting every object its template instances bring:
    // a template tree that doubles at each level fails here instead of exhausting memory.
    static constexpr std::size_t kMaxObjects = 50000;

    ObjectBuilder(ContentLookup& lookup, std::string file, ContentErrors& errors);

    // A scene document {"objects": [...]} into the roots of `scene` (which must not be live yet).
    // False when anything was wrong; the errors were appended and the scene may hold a partial tree.
    bool buildScene(const Json& doc, Scene& scene);
    // A template document {"object": {...}} into a detached tree; null when anything was wrong.
    std::unique_ptr<SceneObject> buildTemplate(const Json& doc);

    SceneObject* object(const std::string& path, std::string& error) override;
    Component* component(const std::string& path, std::type_index type, std::string& error) override;
    std::shared_ptr<Asset> asset(const std::string& id, std::type_index type, std::string& error) override;

  private:
    struct PendingField {
        Component* component;
        const FieldInfo* field;
        const Json* value;
        std::string where;
    };

    std::unique_ptr<SceneObject> buildObject(const Json& j, const std::string& where, int depth);
    std::unique_ptr<SceneObject> buildInstance(const Json& j, const std::string& where);
    void applyObjectKeys(SceneObject& o, const Json& j, const std::string& where);
    void applyPose(SceneObject& o, const Json& j, const std::string& where);
    void addComponents(SceneObject& o, const Json& list, const std::string& where);
    void addChildren(SceneObject& o, const Json& list, const std::string& where, int depth);
    void applyOverrides(SceneObject& instance, const Json& list, const std::string& where);
    void applyOverride(SceneObject& instance, const Json& j, const std::string& where);
    void queueFields(Component& c, const TypeInfo& type, const Json& fields, const std::string& where);
    void resolveFields();

    bool checkObject(const Json& j, const std::string& where, const char* what);
    bool checkArray(const Json& j, const std::string& where, const char* what);
    void checkKeys(const Json& j, const std::string& where, const std::vector<const char*>& allowed);
    const TypeInfo* componentType(const Json& name, const std::string& where);
    void error(const std::string& where, std::string message);
    // Adds n objects to this build; false (and an error, once) past kMaxObjects.
    bool countObjects(std::size_t n, const std::string& where);

    ContentLookup& lookup_;
    std::string file_;
    ContentErrors& errors_;
    std::size_t errorsAtStart_;
    Scene* scene_ = nullptr;
    SceneObject* root_ = nullptr;
    std::vector<PendingField> pending_;
    std::size_t objects_ = 0;
    bool overLimit_ = false;
};

}  // namespace engine
