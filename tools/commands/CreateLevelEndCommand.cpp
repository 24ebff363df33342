/*
 * Regenerates the children of each EndGameManager object in a scene and puts them back into the
 * scene's JSON. apply builds the scene in a scratch runtime and calls rewrite per manager, which
 * finds the manager's entry through FieldWriter, snapshots its children, runs CreateLevelEnd and
 * turns the surviving and spawned objects back into entries. instanceEntry and diffTree reduce a
 * template copy to its differences from the prototype. Built objects and file entries are matched
 * by child index, so locating and snapshotting must come before generation. Errors travel up as
 * strings, an empty one meaning success.
 */
#include "commands/CreateLevelEndCommand.h"

#include <CLI/CLI.hpp>

#include "engine/content/ObjectWriter.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/store/Store.h"
#include "game/minigames/EndGameManager.h"

namespace tools {

using engine::Json;
using engine::SceneObject;

namespace {

// A path segment inside an instance: the name when no earlier sibling shares it, else "#k".
std::string segment(const SceneObject& o) {
    // The object must have a parent. Identity is tested before the name, since an object always
    // shares its own name: of two siblings both called "Cone", the first yields "Cone" and the
    // second "#1". A name that is empty or holds '/', '#' or ':' would be ambiguous in a path, so
    // the number stands in for it.
    const auto& siblings = o.parent()->children();
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i].get() == &o)
            return o.name().empty() || o.name().find_first_of("/#:") != std::string::npos
                       ? "#" + std::to_string(i)
                       : o.name();
        if (siblings[i]->name() == o.name()) return "#" + std::to_string(o.siblingIndex());
    }
    return "#" + std::to_string(o.siblingIndex());
}

// Overrides reach the first component of a type on an object only.
bool firstOfItsType(const SceneObject& o, std::size_t i) {
    for (std::size_t j = 0; j < i; ++j)
        if (o.components()[j]->type() == o.components()[i]->type()) return false;
    return true;
}

// What differs between a built object and the template object it was copied from: pose and
// active flag, and the plain fields (references are remapped by instantiation and stay as they
// are) of the first component of each type.
void diffTree(const SceneObject& built, const SceneObject& proto, const std::string& path, bool atRoot,
              Json& out) {
    Json pose = Json::object();
    // At the top of an instance these values belong on the entry itself, where instanceEntry puts
    // them, so here they are left out.
    if (!atRoot) {
        if (built.activeSelf() != proto.activeSelf()) pose["active"] = built.activeSelf();
        Json b = engine::objectToJson(built), p = engine::objectToJson(proto);
        // A key may be absent from either side's JSON and then compares as null. If the prototype
        // has scale [2, 2, 2] and the built object has no scale key, [1, 1, 1] is written out,
        // because leaving it out would bring back the prototype's value.
        for (const char* key : {"position", "rotation", "scale"})
            if (b.value(key, Json()) != p.value(key, Json()))
                pose[key] = b.contains(key)
                                ? b[key]
                                : Json(key == std::string("scale") ? Json{1, 1, 1} : Json{0, 0, 0});
    }
    // Components are paired by position, and a pair whose types differ is skipped; extras on
    // either side are not compared.
    std::size_t n = std::min(built.components().size(), proto.components().size());
    for (std::size_t i = 0; i < n; ++i) {
        auto& bc = *built.components()[i];
        auto& pc = *proto.components()[i];
        const engine::TypeInfo* t = bc.type();
        if (!t || pc.type() != t || !firstOfItsType(built, i)) continue;
        Json fields = Json::object();
        t->forEachField([&](const engine::FieldInfo& f) {
            if (f.visitHandles) return;
            Json v = f.get(t->instance(const_cast<engine::Component&>(bc)));
            if (v != f.get(t->instance(const_cast<engine::Component&>(pc)))) fields[f.name] = v;
        });
        if (fields.empty()) continue;
        Json o = Json{{"component", t->name}, {"fields", fields}};
        // An override without "object" addresses the instance's root.
        if (!path.empty()) o["object"] = path;
        out.push_back(std::move(o));
    }
    if (!pose.empty()) {
        pose["object"] = path;
        out.push_back(std::move(pose));
    }
    std::size_t kids = std::min(built.childCount(), proto.childCount());
    for (std::size_t i = 0; i < kids; ++i) {
        const SceneObject& bc = *built.children()[i];
        // Paths grow by one segment per level, such as "Field" and then "Field/#1". The segment
        // comes from the built child, while the prototype child is picked by the same index.
        std::string sub = (path.empty() ? "" : path + "/") + segment(bc);
        diffTree(bc, *proto.children()[i], sub, false, out);
    }
}

// Needs a source with a loaded prototype, which is dereferenced unchecked. The root's name, tag,
// active flag and pose go straight on the entry; whatever differs deeper down, and in the root's
// components, goes into "overrides".
Json instanceEntry(const SceneObject& built, const engine::Template& source) {
    const SceneObject& proto = *source.prototype();
    Json entry = Json{{"template", source.id()}};
    Json b = engine::objectToJson(built), p = engine::objectToJson(proto);
    for (const char* key : {"name", "tag", "active", "position", "rotation", "scale"})
        if (b.contains(key) && b.value(key, Json()) != p.value(key, Json())) entry[key] = b[key];
    Json overrides = Json::array();
    diffTree(built, proto, "", true, overrides);
    if (!overrides.empty()) entry["overrides"] = std::move(overrides);
    return entry;
}

class FieldWriter {
  public:
    FieldWriter(engine::ContentLibrary& library, Json& doc) : library_(library), doc_(doc) {}

    // The file entry of `object`, and how many of its children come from its template.
    std::string locate(const SceneObject& object, Json*& entry, std::size_t& templateChildren) {
        std::vector<std::size_t> steps;
        // Walking up the parents and inserting at the front gives the child indices from the scene
        // root down, so steps[0] picks the entry in "objects".
        for (const SceneObject* o = &object; o; o = o->parent())
            steps.insert(steps.begin(), o->siblingIndex());
        Json* node = &doc_["objects"][steps[0]];
        for (std::size_t s = 1; s < steps.size(); ++s) {
            std::size_t inTemplate = templateChildCount(*node);
            // A template's own children come first among the built children and have no entry in
            // the file. With two of them, built child 1 cannot be located, while built child 3 is
            // the file's child 1.
            if (steps[s] < inTemplate)
                return "the level-end object " + object.path() + " lies inside the template instance " +
                       node->value("template", "") + "; place it in the scene or make it the template's root";
            node = &(*node)["children"][steps[s] - inTemplate];
        }
        // Points into the document itself, so changes made through it land in the scene that is
        // saved.
        entry = node;
        templateChildren = templateChildCount(*node);
        return {};
    }

    // Zero for a plain object and also for a template that cannot be found or has no prototype;
    // the lookup's error text is dropped.
    std::size_t templateChildCount(const Json& node) {
        if (!node.contains("template")) return 0;
        std::string error;
        auto t = library_.findTemplate(node["template"].get<std::string>(), error);
        return t && t->prototype() ? t->prototype()->childCount() : 0;
    }

    std::shared_ptr<engine::Template> templateOf(const Json& node) {
        std::string error;
        return library_.findTemplate(node.value("template", ""), error);
    }

  private:
    engine::ContentLibrary& library_;
    Json& doc_;
};

struct Before {
    // A handle rather than a pointer, because CreateLevelEnd may destroy the object and rewrite
    // tests for that afterwards.
    engine::Handle<SceneObject> object;
    Json entry;         // its file entry (null for a child that comes from the template)
    std::size_t index;  // child number, for template children
};

std::string rewrite(FieldWriter& writer, game::EndGameManager& manager) {
    SceneObject& root = manager.object();
    Json* entry = nullptr;
    std::size_t inTemplate = 0;
    if (std::string e = writer.locate(root, entry, inTemplate); !e.empty()) return e;
    std::vector<Before> before;
    // Taken before generation, while child numbers still match the file. A null entry marks a
    // child that comes from the template.
    for (std::size_t i = 0; i < root.childCount(); ++i)
        before.push_back(
            {root.children()[i].get(), i < inTemplate ? Json() : (*entry)["children"][i - inTemplate], i});
    // Nothing in the document has been changed up to here, so a failure leaves this manager's
    // entry as it was.
    if (!manager.CreateLevelEnd()) return manager.describe() + ": no level end was generated";

    Json children = Json::array();
    Json overrides = Json::array();
    auto templ = writer.templateOf(*entry);
    for (auto& b : before) {
        if (b.entry.is_null()) {
            // The file can override a template's child but has no way to say that it is gone, so
            // its loss is an error.
            if (!b.object)
                return "child " + std::to_string(b.index) + " of " + root.path() +
                       " comes from its template and cannot be removed";
            // templ is set here: a null entry means inTemplate was above zero, which takes a found
            // template with a prototype.
            diffTree(*b.object, *templ->prototype()->children()[b.index], segment(*b.object), false,
                     overrides);
        } else if (b.object) {
            auto source = b.entry.contains("template") ? writer.templateOf(b.entry) : nullptr;
            children.push_back(source && source->prototype() ? instanceEntry(*b.object, *source)
                                                             : engine::objectToJson(*b.object));
        }
    }
    for (auto& s : manager.spawned())
        if (s.object) children.push_back(instanceEntry(*s.object, *s.source));
    (*entry)["children"] = std::move(children);
    if (templ) {
        // The template's own children are rewritten in full; overrides of anything else stay.
        Json kept = Json::array();
        // Keeps the overrides that address the root itself. Those naming a child are dropped,
        // since the loop above has just recomputed them and keeping both would leave duplicates.
        for (auto& o : entry->value("overrides", Json::array()))
            if (!o.contains("object") || o["object"].get<std::string>().empty()) kept.push_back(o);
        for (auto& o : overrides) kept.push_back(o);
        if (kept.empty())
            entry->erase("overrides");
        else
            (*entry)["overrides"] = std::move(kept);
    }
    return {};
}

}  // namespace

void CreateLevelEndCommand::addOptions(CLI::App& app) {
    app.add_option("--store", storePath, "saved data to read the highscore position from (default: none, 0)");
}

std::string CreateLevelEndCommand::apply(AuthoringContext& context) {
    // Declared before the scene, so it is destroyed after the scene built on it.
    engine::Runtime scratch;
    if (!storePath.empty()) scratch.emplaceService<engine::Store>(storePath, scratch.log());
    auto logs = std::make_shared<engine::CaptureLogSink>();
    // Attached before the scene is built, so errors logged while loading or generating can be
    // added to the failure message.
    scratch.log().addSink(logs);
    engine::Scene scene(scratch, context.sceneName, -1);
    engine::ContentErrors errors;
    if (!context.library.buildScene(context.scene, context.library.scenePath(context.sceneName).string(),
                                    scene, errors))
        return errors.empty() ? "the scene does not load" : errors.front().text();
    auto managers = scene.findComponents<game::EndGameManager>(true);
    if (managers.empty()) return "no EndGameManager in scene '" + context.sceneName + "'";
    FieldWriter writer(context.library, context.scene);
    // All managers edit the same document in turn, and the first error ends the run.
    for (auto* m : managers)
        if (std::string e = rewrite(writer, *m); !e.empty()) {
            for (auto& l : logs->lines())
                if (l.level == engine::LogLevel::Error) e += "\n  " + l.text;
            return e;
        }
    return {};
}

}  // namespace tools
