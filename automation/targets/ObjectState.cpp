/*
 * Gives scripts access to an object's pose and active flag by name, and to a component's enabled
 * flag, as JSON. The writers return an empty string on success; on a refused value they return the
 * error text and leave the object as it was.
 */
#include "automation/targets/ObjectState.h"

#include <cmath>

#include "engine/core/Component.h"
#include "engine/core/SceneObject.h"

namespace automation {

const char* const kObjectStateNames = "position, localPosition, rotation, localScale or active";

namespace {

// Three finite numbers: a pose made of infinities would poison every transform below it.
std::string readVec3(const engine::Json& value, engine::Vec3& out) {
    // Fills x, y and z through a pointer to the first, so the three must lie next to each other in
    // that order. On an error out may hold unusable numbers, and the caller drops it.
    std::string error = engine::detail::vecFromJson(&out.x, 3, value);
    if (error.empty() && !(std::isfinite(out.x) && std::isfinite(out.y) && std::isfinite(out.z)))
        error = "expected a list of 3 numbers within the float range";
    return error;
}

}  // namespace

// This list, kObjectStateNames, the reader and the writer have to change together when a name is
// added.
bool isObjectState(const std::string& name) {
    return name == "position" || name == "localPosition" || name == "rotation" || name == "localScale" ||
           name == "active";
}

std::optional<OJson> readObjectState(const engine::SceneObject& o, const std::string& name) {
    if (name == "position") return vec3Json(o.position());
    if (name == "localPosition") return vec3Json(o.localPosition());
    if (name == "rotation") return vec3Json(o.eulerAngles());
    if (name == "localScale") return vec3Json(o.localScale());
    if (name == "active") return OJson(o.activeSelf());
    return std::nullopt;
}

std::string writeObjectState(engine::SceneObject& o, const std::string& name, const engine::Json& value) {
    if (name == "active") {
        // Only a JSON boolean will do; 1 or "true" is refused rather than converted.
        if (!value.is_boolean()) return "expected true or false";
        o.setActive(value.get<bool>());
        return {};
    }
    engine::Vec3 v;
    if (std::string error = readVec3(value, v); !error.empty()) return error;
    // The last branch takes whatever name is left as localScale, so names must pass isObjectState
    // before they get here.
    if (name == "position")
        o.setPosition(v);
    else if (name == "localPosition")
        o.setLocalPosition(v);
    else if (name == "rotation")
        o.setEulerAngles(v);
    else
        o.setLocalScale(v);
    return {};
}

std::string writeEnabled(engine::Component& c, const engine::Json& value) {
    if (!value.is_boolean()) return "expected true or false";
    c.setEnabled(value.get<bool>());
    return {};
}

}  // namespace automation
