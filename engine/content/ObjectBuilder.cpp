/*
 * Turns scene and template documents into object trees. buildObject recurses through the children,
 * making each object anew or by cloning a template, and sets names, poses and components at once,
 * while field values only join a queue. Once the tree stands, resolveFields works through that
 * queue and passes this builder along as the resolver, which looks up object paths in scene_ or
 * root_. Problems go to the caller's error list with a JSON path, and building carries on where it
 * can, so one run may report several. Success means that list has not grown since construction.
 */
#include "engine/content/ObjectBuilder.h"

#include "engine/content/FieldText.h"
#include "engine/content/Template.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace engine {

namespace {

// The root object has depth 0, so depth 64 still passes and 65 is refused. Only "children" lists
// in the document count; the levels inside a cloned template do not.
constexpr int kMaxObjectDepth = 64;

std::size_t treeSize(const SceneObject& o) {
    std::size_t n = 1;
    for (const auto& child : o.children()) n += treeSize(*child);
    return n;
}

const std::vector<const char*> kObjectKeys = {"name",     "tag",   "active",     "position",
                                              "rotation", "scale", "components", "children"};
const std::vector<const char*> kInstanceKeys = {"template", "name",  "tag",        "active",   "position",
                                                "rotation", "scale", "components", "children", "overrides"};
const std::vector<const char*> kOverrideKeys = {"object",   "name",  "tag",       "active",  "position",
                                                "rotation", "scale", "component", "enabled", "fields"};
const std::vector<const char*> kComponentKeys = {"type", "enabled", "fields"};

std::string joinNames(const std::vector<const char*>& names) {
    std::string out;
    for (const char* n : names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}

// A path inside a detached tree: the first segment names the root (or is "#0").
SceneObject* findInTree(SceneObject& root, std::string_view path) {
    // "//Arm/Hand" asks the root for a descendant "Arm" and then follows "Hand" from there. In
    // "//Arm" no slash is left, so slash is npos and substr takes the whole rest as the name.
    if (path.starts_with("//")) {
        std::string_view rest = path.substr(2);
        auto slash = rest.find('/');
        SceneObject* f = root.findDescendant(rest.substr(0, slash));
        return f && slash != std::string_view::npos ? f->findPath(rest.substr(slash + 1)) : f;
    }
    // For a root named "Tank", "Tank/Turret" checks the first segment against the root and looks
    // up "Turret" below it; "Tank" alone gives the root itself.
    auto slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    if (first != root.name() && first != "#0") return nullptr;
    return slash == std::string_view::npos ? &root : root.findPath(path.substr(slash + 1));
}

// The first match in component order wins, and a derived type counts as a match, so asking for a
// base type may return a subclass. Components already marked destroyed, or without type
// information, are passed over.
Component* findComponentOfType(const SceneObject& o, const TypeInfo& want) {
    for (auto& c : o.components())
        if (const TypeInfo* t = c->type(); t && t->isA(want) && !c->destroyed()) return c.get();
    return nullptr;
}

}  // namespace

// The error list may already hold entries from earlier work, so its size is noted here and later
// compared, instead of testing whether it is empty.
ObjectBuilder::ObjectBuilder(ContentLookup& lookup, std::string file, ContentErrors& errors)
    : lookup_(lookup), file_(std::move(file)), errors_(errors), errorsAtStart_(errors.size()) {}

void ObjectBuilder::error(const std::string& where, std::string message) {
    // An empty path stands for the whole document and is shown as "/".
    errors_.push_back({file_, where.empty() ? "/" : where, std::move(message)});
}

bool ObjectBuilder::checkObject(const Json& j, const std::string& where, const char* what) {
    if (j.is_object()) return true;
    error(where, std::string("expected ") + what + " (a JSON object)");
    return false;
}

bool ObjectBuilder::checkArray(const Json& j, const std::string& where, const char* what) {
    if (j.is_array()) return true;
    error(where, std::string("expected ") + what + " (a list)");
    return false;
}

// An unknown key is reported but stops nothing here: the caller goes on to apply the keys it
// knows. The error still makes the whole build count as failed.
void ObjectBuilder::checkKeys(const Json& j, const std::string& where,
                              const std::vector<const char*>& allowed) {
    for (auto it = j.begin(); it != j.end(); ++it) {
        bool known = false;
        for (const char* k : allowed) known = known || it.key() == k;
        if (!known)
            error(jsonPointer(where, it.key()), "unknown key; expected one of: " + joinNames(allowed));
    }
}

// ---- Documents ----

bool ObjectBuilder::buildScene(const Json& doc, Scene& scene) {
    // Must be set before resolveFields runs, since object() searches this scene for the paths that
    // fields name.
    scene_ = &scene;
    if (!checkObject(doc, "", "a scene {\"objects\": [...]}")) return false;
    checkKeys(doc, "", {"objects"});
    auto it = doc.find("objects");
    if (it == doc.end()) {
        error("/objects", "missing; expected the list of root objects");
        return false;
    }
    if (!checkArray(*it, "/objects", "the list of root objects")) return false;
    // A root that fails to build is skipped and the others are still added. Error paths use the
    // index in the document, so a skipped entry does not shift those after it.
    for (std::size_t i = 0; i < it->size(); ++i)
        if (auto o = buildObject((*it)[i], jsonPointer("/objects", i), 0)) scene.adoptRoot(std::move(o));
    // Runs even when the first pass reported errors, so bad field values show up in the same run.
    resolveFields();
    return errors_.size() == errorsAtStart_;
}

std::unique_ptr<SceneObject> ObjectBuilder::buildTemplate(const Json& doc) {
    if (!checkObject(doc, "", "a template {\"object\": {...}}")) return nullptr;
    checkKeys(doc, "", {"object"});
    auto it = doc.find("object");
    if (it == doc.end()) {
        error("/object", "missing; expected the template's root object");
        return nullptr;
    }
    auto root = buildObject(*it, "/object", 0);
    if (!root) return nullptr;
    // A template has no scene, so object() needs this pointer while the fields resolve; without it
    // every object path would be reported as not found. It is cleared afterwards because ownership
    // of the tree passes to the caller.
    root_ = root.get();
    resolveFields();
    root_ = nullptr;
    if (errors_.size() != errorsAtStart_) return nullptr;
    return root;
}

// ---- Objects ----

std::unique_ptr<SceneObject> ObjectBuilder::buildObject(const Json& j, const std::string& where, int depth) {
    if (!checkObject(j, where, "an object")) return nullptr;
    if (depth > kMaxObjectDepth) {
        error(where, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
        return nullptr;
    }
    std::unique_ptr<SceneObject> o;
    if (j.contains("template")) {
        checkKeys(j, where, kInstanceKeys);
        o = buildInstance(j, where);
        if (!o) return nullptr;
    } else {
        checkKeys(j, where, kObjectKeys);
        if (!countObjects(1, where)) return nullptr;
        o = SceneObject::createDetached("Object");
    }
    // On an instance these keys land on top of the clone: a "name" given here replaces the
    // template's, and a key left out keeps the template's value.
    applyObjectKeys(*o, j, where);
    if (auto c = j.find("components"); c != j.end()) addComponents(*o, *c, jsonPointer(where, "components"));
    if (auto c = j.find("children"); c != j.end()) addChildren(*o, *c, jsonPointer(where, "children"), depth);
    // Overrides come after components and children, so they can also address what this instance
    // has just added. Their fields are queued later too, and therefore win over values queued
    // above for the same field.
    if (auto ov = j.find("overrides"); ov != j.end())
        applyOverrides(*o, *ov, jsonPointer(where, "overrides"));
    return o;
}

std::unique_ptr<SceneObject> ObjectBuilder::buildInstance(const Json& j, const std::string& where) {
    // The caller has already checked that the key exists. That matters because operator[] on a
    // const Json with a missing key is undefined behaviour.
    const Json& id = j["template"];
    std::string at = jsonPointer(where, "template");
    if (!id.is_string()) {
        error(at, "expected a template id (a string)");
        return nullptr;
    }
    std::string err;
    auto tmpl = lookup_.findTemplate(id.get<std::string>(), err);
    if (!tmpl || !tmpl->prototype()) {
        // The lookup's own message is preferred; the general one fills in when it gave none, for
        // instance when the template was found but has no prototype.
        error(at, err.empty() ? "template '" + id.get<std::string>() + "' has no object tree" : err);
        return nullptr;
    }
    // The whole template is counted before it is cloned, so one that is too large is refused
    // without being copied. With 49,990 objects so far, a template of 20 would make 50,010 and is
    // turned down.
    if (!countObjects(treeSize(*tmpl->prototype()), at)) return nullptr;
    return tmpl->prototype()->cloneTree();
}

bool ObjectBuilder::countObjects(std::size_t n, const std::string& where) {
    // The sum is not taken back after a refusal, so once past the limit each later object or
    // instance in this build is refused as well.
    objects_ += n;
    if (objects_ <= kMaxObjects) return true;
    // Reported once: every object after the limit would repeat it.
    if (!overLimit_)
        error(where, "more than " + std::to_string(kMaxObjects) +
                         " objects in one scene or template (templates included as they expand)");
    overLimit_ = true;
    return false;
}

void ObjectBuilder::applyObjectKeys(SceneObject& o, const Json& j, const std::string& where) {
    for (const char* key : {"name", "tag"}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        if (!it->is_string()) {
            error(jsonPointer(where, key), std::string("expected the ") + key + " (a string)");
            continue;
        }
        // Comparing as string_view compares the text; two plain char pointers would compare
        // addresses.
        if (key == std::string_view("name"))
            o.setName(it->get<std::string>());
        else
            o.setTag(it->get<std::string>());
    }
    if (auto it = j.find("active"); it != j.end()) {
        if (it->is_boolean())
            o.setActive(it->get<bool>());
        else
            error(jsonPointer(where, "active"), "expected true or false");
    }
    applyPose(o, j, where);
}

// Each part is read into a local first and set only when the reader returns an empty message. A
// bad or absent value therefore leaves the object's present pose alone, which on an instance is
// the template's.
void ObjectBuilder::applyPose(SceneObject& o, const Json& j, const std::string& where) {
    if (auto it = j.find("position"); it != j.end()) {
        Vec3 p;
        std::string e = FieldTraits<Vec3>::fromJson(p, *it, *this);
        if (e.empty())
            o.setLocalPosition(p);
        else
            error(jsonPointer(where, "position"), e);
    }
    if (auto it = j.find("rotation"); it != j.end()) {
        Quat q;
        std::string e = FieldTraits<Quat>::fromJson(q, *it, *this);
        if (e.empty())
            o.setLocalRotation(q);
        else
            error(jsonPointer(where, "rotation"), e);
    }
    if (auto it = j.find("scale"); it != j.end()) {
        Vec3 s;
        std::string e = FieldTraits<Vec3>::fromJson(s, *it, *this);
        if (e.empty())
            o.setLocalScale(s);
        else
            error(jsonPointer(where, "scale"), e);
    }
}

void ObjectBuilder::addChildren(SceneObject& o, const Json& list, const std::string& where, int depth) {
    if (!checkArray(list, where, "the list of child objects")) return;
    // A child that fails is left out while its siblings are still built and adopted, each under
    // its own index in the document.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (auto child = buildObject(list[i], jsonPointer(where, i), depth + 1))
            o.adoptChild(std::move(child));
}

// ---- Components ----

const TypeInfo* ObjectBuilder::componentType(const Json& name, const std::string& where) {
    if (!name.is_string()) {
        error(where, "expected a component type name (a string)");
        return nullptr;
    }
    const TypeInfo* t = TypeRegistry::instance().find(name.get<std::string>());
    if (!t) {
        error(where, "unknown component type '" + name.get<std::string>() + "'");
        return nullptr;
    }
    if (t->category != TypeInfo::Category::Component) {
        error(where, "'" + t->name + "' is not a component type");
        return nullptr;
    }
    return t;
}

void ObjectBuilder::addComponents(SceneObject& o, const Json& list, const std::string& where) {
    if (!checkArray(list, where, "the list of components")) return;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const Json& j = list[i];
        std::string at = jsonPointer(where, i);
        if (!checkObject(j, at, "a component {\"type\", \"fields\"}")) continue;
        checkKeys(j, at, kComponentKeys);
        if (!j.contains("type")) {
            error(jsonPointer(at, "type"), "missing; expected a component type name");
            continue;
        }
        const TypeInfo* t = componentType(j["type"], jsonPointer(at, "type"));
        if (!t) continue;
        // A type without a factory cannot be listed here, but it can still be named in an override
        // or a reference, where findComponentOfType accepts any component derived from it.
        if (!t->createComponent) {
            error(jsonPointer(at, "type"),
                  "component type '" + t->name + "' cannot be created (it is abstract)");
            continue;
        }
        // The object takes ownership; the raw pointer is kept for the settings below and for the
        // queued fields.
        Component* c = o.addComponent(t->createComponent());
        if (auto e = j.find("enabled"); e != j.end()) {
            if (e->is_boolean())
                c->setEnabled(e->get<bool>());
            else
                error(jsonPointer(at, "enabled"), "expected true or false");
        }
        if (auto f = j.find("fields"); f != j.end()) queueFields(*c, *t, *f, jsonPointer(at, "fields"));
    }
}

void ObjectBuilder::queueFields(Component& c, const TypeInfo& type, const Json& fields,
                                const std::string& where) {
    if (!checkObject(fields, where, "the component's fields {name: value}")) return;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const FieldInfo* f = type.field(it.key());
        if (!f) {
            error(jsonPointer(where, it.key()),
                  "unknown field of " + type.name + "; expected one of: " + fieldNames(type));
            continue;
        }
        // The queue holds plain pointers to the component and to the value inside the document, so
        // both must stay alive and in place until resolveFields has run. buildObject returns null
        // only before it queues anything for that object, so no entry belongs to an object it
        // dropped.
        pending_.push_back({&c, f, &it.value(), jsonPointer(where, it.key())});
    }
}

void ObjectBuilder::resolveFields() {
    // Values are set in the order they were queued. If an instance adds a component with speed 5
    // and an override then gives it speed 8, both are set and 8 remains. A value that fails is
    // reported and the rest still go through.
    for (auto& p : pending_) {
        const TypeInfo* t = p.component->type();
        std::string message = p.field->set(t->instance(*p.component), *p.value, *this);
        if (message.empty()) continue;
        std::string where = p.where;
        moveIndexToPath(where, message);
        error(where, message);
    }
    pending_.clear();
}

// ---- Overrides ----

void ObjectBuilder::applyOverrides(SceneObject& instance, const Json& list, const std::string& where) {
    if (!checkArray(list, where, "the list of overrides")) return;
    for (std::size_t i = 0; i < list.size(); ++i) applyOverride(instance, list[i], jsonPointer(where, i));
}

void ObjectBuilder::applyOverride(SceneObject& instance, const Json& j, const std::string& where) {
    if (!checkObject(j, where, "an override {\"object\", \"component\", \"fields\", ...}")) return;
    checkKeys(j, where, kOverrideKeys);
    // Without "object" the override applies to the instance's root. A path starts below that root,
    // so "Gun/Barrel" does not repeat the root's name, unlike a reference inside a template.
    SceneObject* target = &instance;
    if (auto it = j.find("object"); it != j.end()) {
        if (!it->is_string()) {
            error(jsonPointer(where, "object"), "expected a path inside the instance (a string)");
            return;
        }
        target = instance.findPath(it->get<std::string>());
        if (!target) {
            error(jsonPointer(where, "object"),
                  "no object '" + it->get<std::string>() + "' in this instance");
            return;
        }
    }
    // Applied before the component is looked up, so an override may change just the name or pose
    // and have no "component" at all.
    applyObjectKeys(*target, j, where);
    auto comp = j.find("component");
    if (comp == j.end()) {
        // Both keys act on a component, so each one present without "component" gets its own error
        // instead of being ignored.
        for (const char* key : {"fields", "enabled"})
            if (j.contains(key))
                error(jsonPointer(where, key), "needs \"component\": the type whose fields change");
        return;
    }
    const TypeInfo* t = componentType(*comp, jsonPointer(where, "component"));
    if (!t) return;
    Component* c = findComponentOfType(*target, *t);
    if (!c) {
        error(jsonPointer(where, "component"), "no " + t->name + " component on '" + target->path() + "'");
        return;
    }
    if (auto e = j.find("enabled"); e != j.end()) {
        if (e->is_boolean())
            c->setEnabled(e->get<bool>());
        else
            error(jsonPointer(where, "enabled"), "expected true or false");
    }
    // Fields are looked up in the type of the component found, not the type named, so an override
    // that names a base type can still set fields of the derived one.
    if (auto f = j.find("fields"); f != j.end())
        queueFields(*c, *c->type(), *f, jsonPointer(where, "fields"));
}

// ---- References ----

SceneObject* ObjectBuilder::object(const std::string& path, std::string& error) {
    // The parameter hides the member function of the same name: the text goes back to the caller,
    // which knows the field's place in the document, and nothing is added to the error list here.
    SceneObject* o = nullptr;
    if (scene_)
        o = scene_->findPath(path);
    else if (root_)
        o = findInTree(*root_, path);
    if (!o) error = "no object at path '" + path + "'";
    return o;
}

Component* ObjectBuilder::component(const std::string& path, std::type_index type, std::string& error) {
    const TypeInfo* fieldType = TypeRegistry::instance().find(type);
    if (!fieldType) {
        error = "the field's component type is not registered";
        return nullptr;
    }
    // "Tank/Gun" keeps the field's own type as the one to look for. "Tank/Gun:Cannon" splits at
    // the last colon into the object path "Tank/Gun" and the type "Cannon", so whatever follows a
    // last colon is read as a type name.
    const TypeInfo* want = fieldType;
    std::string objectPath = path;
    if (auto colon = path.rfind(':'); colon != std::string::npos) {
        objectPath = path.substr(0, colon);
        std::string typeName = path.substr(colon + 1);
        want = TypeRegistry::instance().find(typeName);
        if (!want || want->category != TypeInfo::Category::Component) {
            error = "unknown component type '" + typeName + "' in reference '" + path + "'";
            return nullptr;
        }
        // The named type may only narrow the search: it has to be the field's type or derived from
        // it, or the component found would not fit the field.
        if (!want->isA(*fieldType)) {
            error = "'" + typeName + "' is not a " + fieldType->name + ", as this field expects";
            return nullptr;
        }
    }
    SceneObject* o = object(objectPath, error);
    if (!o) return nullptr;
    Component* c = findComponentOfType(*o, *want);
    if (!c) error = "no " + want->name + " component on '" + objectPath + "'";
    return c;
}

std::shared_ptr<Asset> ObjectBuilder::asset(const std::string& id, std::type_index type, std::string& error) {
    // Templates have their own lookup, the same one buildInstance uses; other asset types go
    // through the general one together with the requested type.
    if (type == std::type_index(typeid(Template))) return lookup_.findTemplate(id, error);
    return lookup_.findAsset(id, type, error);
}

}  // namespace engine
