/*
 * Collects every content problem of one variant, or of all variants, as lines of text.
 * checkVariant loads the library, builds each scene into a scratch runtime, runs the registered
 * rules on it, then asks for each template and model so that those no scene uses are checked too.
 * checkContent repeats this for each folder under games/, in sorted order.
 */
#include "engine/content/ContentCheck.h"

#include <algorithm>
#include <cstdlib>
#include <system_error>

#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonFile.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/model/ModelLibrary.h"

#ifndef JP_DEFAULT_CONTENT_DIR
#define JP_DEFAULT_CONTENT_DIR "content"
#endif

namespace engine {

namespace fs = std::filesystem;

fs::path defaultContentDir() {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("JP_CONTENT_DIR"); env && *env) return env;
    return JP_DEFAULT_CONTENT_DIR;
}

namespace {

std::vector<SceneRule>& sceneRules() {
    // A function-local static is constructed on first use, so a rule can be added even during
    // static initialisation of another source file.
    static std::vector<SceneRule> rules;
    return rules;
}

// Keeps one line per error: a template's errors come back with every scene that uses it.
void append(std::vector<std::string>& out, const ContentErrors& errors) {
    for (auto& e : errors) {
        std::string line = e.text();
        if (std::find(out.begin(), out.end(), line) == out.end()) out.push_back(line);
    }
}

}  // namespace

void addSceneRule(SceneRule rule) {
    sceneRules().push_back(std::move(rule));
}

std::vector<std::string> checkVariant(const fs::path& variantDir) {
    std::vector<std::string> out;
    ContentLibrary lib(variantDir);
    lib.load();
    append(out, lib.errors());
    // Scenes are built into a scratch run that never goes live, so no component step runs.
    Runtime scratch;
    for (auto& name : lib.sceneFiles()) {
        fs::path file = lib.scenePath(name);
        ContentErrors errors;
        if (auto doc = readJsonFile(file, errors)) {
            Scene scene(scratch, name, -1);
            lib.buildScene(*doc, file.string(), scene, errors);
            // Rules see only scenes that built without errors, so they need not cope with
            // half-built objects.
            if (errors.empty()) {
                std::vector<std::string> problems;
                for (const SceneRule& rule : sceneRules()) rule(scene, problems);
                for (const std::string& p : problems) out.push_back(file.string() + ": " + p);
            }
        }
        append(out, errors);
    }
    for (auto& id : lib.templateFiles()) {
        std::string ignored;
        lib.findTemplate(id, ignored);
        append(out, lib.templateErrors(id));
    }
    for (auto& id : lib.models().modelIds()) {
        lib.models().file(id);
        append(out, lib.models().errors(id));
    }
    return out;
}

std::vector<std::string> checkContent(const fs::path& contentDir) {
    std::vector<std::string> out;
    std::error_code ec;
    fs::path games = contentDir / "games";
    std::vector<fs::path> variants;
    // The error_code overloads keep a missing folder from throwing; it simply gives no variants,
    // which is reported below.
    for (fs::directory_iterator it(games, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_directory(ec)) variants.push_back(it->path());
    if (variants.empty()) {
        out.push_back(games.string() + ": no game variant folders");
        return out;
    }
    std::sort(variants.begin(), variants.end());
    for (auto& v : variants) {
        auto part = checkVariant(v);
        // Repeats are dropped within a variant, not between variants: a broken shared template can
        // appear once for each variant.
        out.insert(out.end(), part.begin(), part.end());
    }
    return out;
}

}  // namespace engine
