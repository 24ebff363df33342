// The inspection commands: reading an object's pose, a component's fields and a label's text,
// changing a field or an object's state, moving an object in the hierarchy, and listing objects by
// tag or by component.
#include "automation/protocol/CommandTable.h"
#include "automation/protocol/ScriptArgs.h"
#include "automation/protocol/ScriptContext.h"
#include "automation/targets/ObjectState.h"
#include "automation/targets/TextReader.h"
#include "engine/core/Runtime.h"
#include "engine/presentation/Camera.h"
#include "engine/presentation/Screen.h"
#include "engine/ui/RectTransform.h"

namespace automation {

namespace {

// What NAME reads and writes on TARGET: a registered field of the component, else the
// component's `enabled` flag, else a state of the object (position, active, ...).
struct Access {
    engine::SceneObject* object = nullptr;
    engine::Component* component = nullptr;
    const engine::FieldInfo* field = nullptr;
    void* instance = nullptr;
    bool enabledFlag = false;
    std::string error;
};

Access accessOf(ScriptContext& c, const std::string& target, const std::string& name) {
    Access r;
    Target t = c.targets().resolve(target);
    if (!t) {
        r.error = t.error;
        return r;
    }
    const engine::TypeInfo* type = t.component ? t.component->type() : nullptr;
    r.field = type ? type->field(name) : nullptr;
    if (r.field) {
        r.component = t.component;
        r.instance = type->instance(*t.component);
    } else if (t.component && name == "enabled") {
        r.component = t.component;
        r.enabledFlag = true;
    } else if (isObjectState(name)) {
        r.object = t.object;
    } else if (t.component) {
        r.error = t.component->describe() + " has no field '" + name + "'";
    } else {
        r.error = "'" + target +
                  "' names an object, not a component (write PATH:Type or @Type); an object's states are " +
                  kObjectStateNames;
    }
    return r;
}

CommandResult read(ScriptContext& c, const std::string& target, const std::string& name) {
    Access a = accessOf(c, target, name);
    if (!a.error.empty()) return CommandResult::failure(a.error);
    if (a.field) return CommandResult::success(tidyFloats(OJson(a.field->get(a.instance))));
    if (a.enabledFlag) return CommandResult::success(a.component->enabled());
    return CommandResult::success(*readObjectState(*a.object, name));
}

CommandResult get(ScriptContext& c, const Args& a) {
    if (a.size() == 2) return read(c, a[0], a[1]);
    Target t = c.targets().resolve(a[0]);
    if (!t) return CommandResult::failure(t.error);
    return CommandResult::success(describeObject(*t.object));
}

CommandResult field(ScriptContext& c, const Args& a) {
    return read(c, a[0], a[1]);
}

CommandResult set(ScriptContext& c, const Args& a) {
    Access f = accessOf(c, a[0], a[1]);
    if (!f.error.empty()) return CommandResult::failure(f.error);
    std::string error;
    auto value = argValue(a[2], f.field ? f.field->kind : engine::FieldKind::Vec3, error);
    if (!value) return CommandResult::failure(error);
    std::string problem;
    std::string owner;
    if (f.field) {
        problem = f.field->set(f.instance, *value, c.refs());
        owner = f.component->describe();
    } else if (f.enabledFlag) {
        problem = writeEnabled(*f.component, *value);
        owner = f.component->describe();
    } else {
        problem = writeObjectState(*f.object, a[1], *value);
        owner = "'" + f.object->path() + "'";
    }
    if (!problem.empty()) return CommandResult::failure("field '" + a[1] + "' of " + owner + ": " + problem);
    return CommandResult::success();
}

// parent PATH NEWPARENT: NEWPARENT "null" moves the object to its scene's roots. The world pose
// is kept, as a drag in an editor would.
CommandResult parent(ScriptContext& c, const Args& a) {
    Target child = c.targets().resolve(a[0]);
    if (!child) return CommandResult::failure(child.error);
    engine::SceneObject* to = nullptr;
    if (a[1] != "null") {
        Target t = c.targets().resolve(a[1]);
        if (!t) return CommandResult::failure(t.error);
        to = t.object;
    }
    if (to && (to == child.object || to->isChildOf(*child.object)))
        return CommandResult::failure("'" + child.object->path() +
                                      "' cannot move under itself or its own child");
    child.object->setParent(to);
    return CommandResult::success(child.object->path());
}

// screen TARGET: where the object's pivot is on the screen, in the pixels `tap` takes. A UI
// rectangle is laid out in screen pixels already; anything else goes through the main camera, and
// is in view when it is in front of the camera within its clip range and inside the screen.
CommandResult screen(ScriptContext& c, const Args& a) {
    Target t = c.targets().resolve(a[0]);
    if (!t) return CommandResult::failure(t.error);
    const auto* display = c.runtime().service<engine::Screen>();
    const engine::Vec2 size =
        display ? engine::Vec2{static_cast<float>(display->width()), static_cast<float>(display->height())}
                : engine::Vec2{};
    auto onScreen = [&](float x, float y) { return x >= 0 && y >= 0 && x <= size.x && y <= size.y; };
    const bool shown = t.object->activeInHierarchy();
    if (auto* rect = t.object->getComponent<engine::RectTransform>()) {
        rect->screenRect();  // lays the rectangle out when it is stale
        const engine::Vec3 p = t.object->position();
        return CommandResult::success(
            OJson{{"x", floatJson(p.x)}, {"y", floatJson(p.y)}, {"inView", shown && onScreen(p.x, p.y)}});
    }
    engine::Camera* camera = engine::Camera::main(c.runtime());
    if (!camera)
        return CommandResult::failure("there is no running camera to see '" + t.object->path() + "' through");
    const engine::Vec3 p = camera->worldToScreenPoint(t.object->position());
    const bool inFront = p.z >= camera->nearClip && p.z <= camera->farClip;
    return CommandResult::success(OJson{{"x", floatJson(p.x)},
                                        {"y", floatJson(p.y)},
                                        {"depth", floatJson(p.z)},
                                        {"inView", shown && inFront && onScreen(p.x, p.y)}});
}

CommandResult text(ScriptContext& c, const Args& a) {
    Target t = c.targets().resolve(a[0]);
    if (!t) return CommandResult::failure(t.error);
    auto shown = readShownText(*t.object);
    if (!shown) return CommandResult::failure("'" + t.object->path() + "' has no text label");
    return CommandResult::success(*shown);
}

// find @Type / find PATH:Type: every object holding that component (under PATH), active or not,
// in the order @Type#k counts them.
CommandResult findByType(ScriptContext& c, const std::string& query) {
    const bool anywhere = query.front() == '@';
    const std::size_t colon = query.rfind(':');
    std::string error;
    const engine::TypeInfo* type =
        TargetResolver::componentType(anywhere ? query.substr(1) : query.substr(colon + 1), error);
    if (!type) return CommandResult::failure(error);
    const engine::SceneObject* under = nullptr;
    if (!anywhere) {
        under = c.targets().findObject(query.substr(0, colon));
        if (!under) return CommandResult::failure("no object at '" + query.substr(0, colon) + "'");
    }
    OJson paths = OJson::array();
    for (engine::Component* found : c.targets().findComponents(*type, under))
        paths.push_back(found->object().path());
    return CommandResult::success(paths);
}

CommandResult find(ScriptContext& c, const Args& a) {
    if (a[0].front() == '@' || a[0].find(':') != std::string::npos) return findByType(c, a[0]);
    OJson paths = OJson::array();
    for (engine::Scene* scene : {&c.runtime().activeScene(), &c.runtime().persistentScene()})
        for (engine::SceneObject* o : scene->findWithTag(a[0]))
            if (!o->destroyed()) paths.push_back(o->path());
    return CommandResult::success(paths);
}

}  // namespace

void addInspectCommands(CommandTable& t) {
    t.add("get", {1, 2, "get TARGET [NAME]", get});
    t.add("field", {2, 2, "field TARGET NAME", field});
    t.add("set", {3, 3, "set TARGET NAME VALUE", set});
    t.add("parent", {2, 2, "parent TARGET NEWPARENT", parent});
    t.add("text", {1, 1, "text TARGET", text});
    t.add("screen", {1, 1, "screen TARGET", screen});
    t.add("find", {1, 1, "find TAG|@Type|PATH:Type", find});
}

}  // namespace automation
