/*
 * Turns engine values into the JSON the protocol prints. Single floats, vectors and whole JSON
 * trees all go through floatJson, so they share one number format, and describeObject assembles an
 * object's view from these pieces.
 */
#include "automation/protocol/ObjectJson.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/SceneObject.h"

namespace automation {

using Json = OJson;

Json floatJson(float v) {
    if (v == 0) v = 0;  // no "-0.0" from Euler angles and the like
    char buf[32];
    // to_chars writes the fewest digits that read back as the same float; reading them again as a
    // double gives the JSON printer a value that prints just as short.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
    if (ec != std::errc()) return static_cast<double>(v);
    *end = '\0';
    return std::strtod(buf, nullptr);
}

Json tidyFloats(Json value) {
    if (value.is_number_float()) return floatJson(static_cast<float>(value.get<double>()));
    if (value.is_array() || value.is_object())
        for (auto& e : value) e = tidyFloats(std::move(e));
    return value;
}

Json vec3Json(engine::Vec3 v) {
    return Json::array({floatJson(v.x), floatJson(v.y), floatJson(v.z)});
}

Json secondsJson(double t) {
    // Six decimals are kept: 1.23456789 becomes 1.234568.
    return std::round(t * 1e6) / 1e6;
}

Json describeObject(const engine::SceneObject& object) {
    Json children = Json::array();
    for (auto& c : object.children()) children.push_back(c->name());
    Json components = Json::array();
    // A destroyed component may still be in the object's list, so it is skipped here.
    for (auto& c : object.components())
        if (!c->destroyed()) components.push_back(c->typeName());
    return Json{{"name", object.name()},
                {"tag", object.tag()},
                {"active", object.activeSelf()},
                {"activeInHierarchy", object.activeInHierarchy()},
                {"position", vec3Json(object.position())},
                {"localPosition", vec3Json(object.localPosition())},
                {"localScale", vec3Json(object.localScale())},
                {"rotation", vec3Json(object.eulerAngles())},
                {"children", children},
                {"components", components}};
}

}  // namespace automation
