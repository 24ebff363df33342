/*
 * Lays out numbered copies of a template in rows and puts them into a scene's object list. The
 * command-line options fill a struct that apply reads later. Apply finds the target list by path,
 * drops the copies an earlier run left there, appends the new ones and swaps the list in at the
 * end. It changes only the document in memory; checking and saving are left to the caller.
 */
#include "authoring/GridCommand.h"

#include <CLI/CLI.hpp>

#include "engine/content/Template.h"

namespace tools {

using engine::Json;

namespace {

// The "children" list of the object at `path` in a scene document (names as written in the file),
// or the root list for an empty path. Null when a segment is missing.
Json* childList(Json& scene, const std::string& path) {
    // Walks down one name at a time: for "A/B" it enters the children of A, then those of B. Among
    // siblings with the same name the first one is taken.
    Json* list = &scene["objects"];
    std::size_t start = 0;
    while (start < path.size()) {
        std::size_t slash = path.find('/', start);
        std::string seg = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        start = slash == std::string::npos ? path.size() : slash + 1;
        Json* next = nullptr;
        for (auto& o : *list)
            if (o.is_object() && o.value("name", "") == seg) {
                next = &o;
                break;
            }
        if (!next) return nullptr;
        // An object without children gets an empty list, so copies can go under a leaf.
        if (!next->contains("children")) (*next)["children"] = Json::array();
        list = &(*next)["children"];
        if (!list->is_array()) return nullptr;
    }
    return list;
}

// Recognises a copy by its template and a name of prefix, space and digits. With prefix "Pin",
// "Pin 12" matches, while "Pin left" and "Pin 1b" stay in the scene. The size check is needed
// because an empty tail has no non-digit and would pass the last test.
bool isGridEntry(const Json& o, const std::string& prefix, const std::string& templateId) {
    if (!o.is_object() || o.value("template", "") != templateId) return false;
    std::string name = o.value("name", "");
    if (!name.starts_with(prefix + " ") || name.size() == prefix.size() + 1) return false;
    return name.find_first_not_of("0123456789", prefix.size() + 1) == std::string::npos;
}

}  // namespace

void GridCommand::addOptions(CLI::App& app) {
    app.add_option("--template", options.templateId, "template id")->required();
    app.add_option("--count", options.count, "number of copies")->check(CLI::Range(1, 10000));
    app.add_option("--columns", options.columns, "copies per row")->check(CLI::Range(1, 10000));
    app.add_option("--spacing", options.spacing, "distance between columns (x) and rows (z)");
    app.add_option("--origin", options.origin, "local position of the first row's centre");
    app.add_option("--parent", options.parent, "object path the copies go under (default: the scene's roots)");
    app.add_option("--prefix", options.prefix, "name prefix of the copies (default: the template id)");
}

std::string GridCommand::apply(AuthoringContext& context) {
    std::string error;
    if (!context.library.findTemplate(options.templateId, error)) return error;
    // childList takes the root list as an array, so that is settled here first.
    if (!context.scene.is_object() || !context.scene["objects"].is_array()) return "the scene has no object list";
    Json* list = childList(context.scene, options.parent);
    if (!list) return "no object '" + options.parent + "' in scene '" + context.sceneName + "'";
    std::string prefix = options.prefix.empty() ? options.templateId : options.prefix;
    // Options can also be set without the command line's range check, and a zero here would divide
    // by zero below.
    int columns = std::max(1, options.columns);
    // Other objects keep their order and the new copies follow them. Copies written under another
    // prefix or template do not match, so they stay.
    Json kept = Json::array();
    for (auto& o : *list)
        if (!isGridEntry(o, prefix, options.templateId)) kept.push_back(o);
    for (int i = 0; i < options.count; ++i) {
        int row = i / columns, column = i % columns;
        // The last row may be short and is centred on its own count. Seven copies in three columns
        // leave 7 - 6 = 1 for row 2, which lands on the origin's x, while a full row sits at -1, 0
        // and 1 times the spacing.
        int inRow = std::min(columns, options.count - row * columns);
        float x = options.origin[0] + (static_cast<float>(column) - static_cast<float>(inRow - 1) / 2) * options.spacing[0];
        float z = options.origin[2] + static_cast<float>(row) * options.spacing[1];
        kept.push_back(Json{{"template", options.templateId},
                            {"name", prefix + " " + std::to_string(i + 1)},
                            {"position", Json::array({x, options.origin[1], z})}});
    }
    *list = std::move(kept);
    return {};
}

}  // namespace tools
