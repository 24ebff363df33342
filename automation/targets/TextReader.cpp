/*
 * Tries each label type in turn on the object and returns the first string found in a "text"
 * field. An unregistered type, a missing component or a non-string value just moves on to the
 * next.
 */
#include "automation/targets/TextReader.h"

#include <array>

#include "automation/targets/TargetResolver.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"

namespace automation {

std::optional<std::string> readShownText(const engine::SceneObject& object) {
    static constexpr std::array<const char*, 2> kLabelTypes = {"TextLabel", "SceneText"};
    for (const char* name : kLabelTypes) {
        const engine::TypeInfo* type = engine::TypeRegistry::instance().find(name);
        if (!type) continue;
        engine::Component* c = TargetResolver::componentOn(object, *type);
        if (!c) continue;
        // The field and instance come from the component's own type, which may derive from the one
        // searched for.
        const engine::TypeInfo* actual = c->type();
        const engine::FieldInfo* f = actual->field("text");
        if (!f) continue;
        engine::Json v = f->get(actual->instance(*c));
        if (v.is_string()) return v.get<std::string>();
    }
    return std::nullopt;
}

}  // namespace automation
