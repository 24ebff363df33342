// The inspection commands: reading an object's pose, a component's fields and a label's text,
// changing a field, and listing objects by tag.
#include "automation/CommandTable.h"
#include "automation/ScriptArgs.h"
#include "automation/ScriptContext.h"
#include "automation/TextReader.h"
#include "engine/core/Runtime.h"

namespace automation {

namespace {

// What fieldOf found. A null field means failure, with the reason in error; otherwise component
// and instance are set too, so callers test field alone.
struct FieldAccess {
    engine::Component* component = nullptr;
    const engine::FieldInfo* field = nullptr;
    void* instance = nullptr;
    std::string error;
};

// Fails in three steps, each with its own message: the target doesn't resolve, it names a whole
// object, or its type has no such field. A component without type information is reported like a
// missing field.
FieldAccess fieldOf(ScriptContext& c, const std::string& target, const std::string& name) {
    FieldAccess r;
    Target t = c.targets().resolve(target);
    if (!t) {
        r.error = t.error;
        return r;
    }
    if (!t.component) {
        r.error = "'" + target + "' names an object, not a component (write PATH:Type or @Type)";
        return r;
    }
    const engine::TypeInfo* type = t.component->type();
    r.field = type ? type->field(name) : nullptr;
    if (!r.field) {
        r.error = t.component->describe() + " has no field '" + name + "'";
        return r;
    }
    r.component = t.component;
    // Reached only with a non-null type, since a null one leaves field null above.
    r.instance = type->instance(*t.component);
    return r;
}

bool takesText(const engine::FieldInfo& f) {
    using K = engine::FieldKind;
    return f.kind == K::String || f.kind == K::Enum || f.kind == K::ObjectRef || f.kind == K::ComponentRef ||
           f.kind == K::AssetRef;
}

// A component target works too, but the answer describes the object that goes with it.
CommandResult get(ScriptContext& c, const Args& a) {
    Target t = c.targets().resolve(a[0]);
    if (!t) return CommandResult::failure(t.error);
    return CommandResult::success(describeObject(*t.object));
}

CommandResult field(ScriptContext& c, const Args& a) {
    FieldAccess f = fieldOf(c, a[0], a[1]);
    if (!f.field) return CommandResult::failure(f.error);
    return CommandResult::success(tidyFloats(OJson(f.field->get(f.instance))));
}

// The value is parsed as JSON. Fields whose values are names (text, enumerations, references)
// also accept an unquoted word, so scripts need not quote a path or an enum value.
CommandResult set(ScriptContext& c, const Args& a) {
    FieldAccess f = fieldOf(c, a[0], a[1]);
    if (!f.field) return CommandResult::failure(f.error);
    std::string error;
    // JSON is tried first, so 12 arrives as a number even for a text field, and "12" in quotes as
    // text. A bare word such as Left fails to parse and becomes a string if the field takes names;
    // for other kinds the parse error is returned.
    auto value = argJson(a[2], error);
    if (!value && takesText(*f.field)) value = engine::Json(a[2]);
    if (!value) return CommandResult::failure(error);
    // The setter reports a problem as text; an empty string means the value was accepted.
    std::string problem = f.field->set(f.instance, *value, c.refs());
    if (!problem.empty())
        return CommandResult::failure("field '" + a[1] + "' of " + f.component->describe() + ": " + problem);
    return CommandResult::success();
}

CommandResult text(ScriptContext& c, const Args& a) {
    Target t = c.targets().resolve(a[0]);
    if (!t) return CommandResult::failure(t.error);
    auto shown = readShownText(*t.object);
    if (!shown) return CommandResult::failure("'" + t.object->path() + "' has no text label");
    return CommandResult::success(*shown);
}

// Lists the active scene's objects before the persistent scene's. No match is still a success,
// with an empty array.
CommandResult find(ScriptContext& c, const Args& a) {
    OJson paths = OJson::array();
    for (engine::Scene* scene : {&c.runtime().activeScene(), &c.runtime().persistentScene()})
        for (engine::SceneObject* o : scene->findWithTag(a[0]))
            if (!o->destroyed()) paths.push_back(o->path());
    return CommandResult::success(paths);
}

}  // namespace

// The two numbers match the arguments a handler indexes: set reads a[0] to a[2] and registers 3,
// 3. The handlers don't check the count themselves, so change both together.
void addInspectCommands(CommandTable& t) {
    t.add("get", {1, 1, "get TARGET", get});
    t.add("field", {2, 2, "field TARGET NAME", field});
    t.add("set", {3, 3, "set TARGET NAME VALUE", set});
    t.add("text", {1, 1, "text TARGET", text});
    t.add("find", {1, 1, "find TAG", find});
}

}  // namespace automation
