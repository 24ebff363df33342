// Template instances: overrides, added parts and references remapped to each copy.
#include <gtest/gtest.h>

#include "ContentTestTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Scene.h"

using namespace engine;
using namespace contenttest;

namespace {

class TemplateTest : public ::testing::Test {
  protected:
    void SetUp() override {
        registerTestTypes();
        // References inside a template start at its own root name or search with "//". No instance
        // in the scene below is called "Gate", so they work there only if they are remapped to the
        // instance's parts.
        v.write("templates/Gate.json", R"({"object": {"name": "Gate",
            "components": [{"type": "Everything", "fields": {"target": "Gate/Sign", "marker": "Gate/Sign",
                                                               "targets": ["Gate", "//Post"]}}],
            "children": [{"name": "Sign", "components": [{"type": "Marker", "fields": {"number": 1}}]},
                         {"name": "Post"}]}})");
        v.write("templates/Pair.json", R"({"object": {"name": "Pair", "children": [
            {"template": "Gate", "name": "Left"}, {"template": "Gate", "name": "Right", "position": [2, 0, 0]}]}})");
        // Contains itself, yet the library must still load without errors; the fault comes up only
        // when this template is asked for.
        v.write("templates/Loop.json", R"({"object": {"name": "Loop", "children": [{"template": "Loop"}]}})");
        // The Watcher refers to "Gate 2/Sign", which is listed after it, so references can only be
        // resolved once all objects of the scene exist. An override without an "object" applies to
        // the instance's root.
        v.write("scenes/Level 1.json", R"({"objects": [
            {"name": "Watcher", "components": [{"type": "Everything", "fields": {"target": "Gate 2/Sign",
                                                                                "prefab": "Gate"}}]},
            {"template": "Gate", "name": "Gate 1", "position": [0, 0, 10], "overrides": [
                {"object": "Sign", "component": "Marker", "fields": {"number": 5}},
                {"object": "Post", "active": false, "tag": "Pole"},
                {"component": "Everything", "fields": {"target": "Watcher"}}]},
            {"template": "Gate", "name": "Gate 2", "active": false, "rotation": [0, 90, 0],
             "components": [{"type": "Marker", "fields": {"number": 9}}], "children": [{"name": "Extra"}]},
            {"template": "Pair"}]})");
        v.scenes({"Loader", "Level 1", "Range"});
        ASSERT_TRUE(lib.load()) << joinErrors(lib.errors());
    }
    TempVariant v;
    ContentLibrary lib{v.dir()};
    Runtime rt;
};

TEST_F(TemplateTest, InstancesTakeOverridesAndReferToTheirOwnParts) {
    Scene scene(rt, "Level 1", 1);
    std::string error;
    ASSERT_TRUE(lib.populate(scene, error)) << error;
    SceneObject* g1 = scene.findPath("Gate 1");
    SceneObject* g2 = scene.findPath("Gate 2");
    ASSERT_TRUE(g1 && g2);
    auto* e1 = g1->getComponent<Everything>();
    auto* e2 = g2->getComponent<Everything>();

    // The override replaces the template's own reference for this instance only; the next line
    // shows the second gate still pointing at its own Sign.
    EXPECT_EQ(e1->target.get(), scene.findPath("Watcher"));  // overridden by a scene path
    EXPECT_EQ(e2->target.get(), scene.findPath("Gate 2/Sign"));
    // The content names just the object, "Gate/Sign"; the field's type decides that its Marker
    // component is meant.
    EXPECT_EQ(e1->marker.get(), scene.findPath("Gate 1/Sign")->getComponent<Marker>());
    EXPECT_EQ(e2->marker.get(), scene.findPath("Gate 2/Sign")->getComponent<Marker>());
    EXPECT_EQ(e2->targets[0].get(), g2);
    EXPECT_EQ(e2->targets[1].get(), scene.findPath("Gate 2/Post"));
    EXPECT_EQ(scene.findPath("Gate 1/Sign")->getComponent<Marker>()->number, 5);
    // Still the template's 1, though the first gate's Sign was overridden to 5.
    EXPECT_EQ(scene.findPath("Gate 2/Sign")->getComponent<Marker>()->number, 1);
    EXPECT_FALSE(scene.findPath("Gate 1/Post")->activeSelf());
    EXPECT_EQ(scene.findPath("Gate 1/Post")->tag(), "Pole");
    EXPECT_TRUE(scene.findPath("Gate 2/Post")->activeSelf());
    EXPECT_EQ(g1->localPosition(), (Vec3{0, 0, 10}));
    EXPECT_FALSE(g2->activeSelf());
    // The root of the template has no Marker, so this one comes from the instance's added
    // components; the template's Marker, on Sign, keeps its own number.
    EXPECT_EQ(g2->getComponent<Marker>()->number, 9);
    EXPECT_NE(g2->findPath("Extra"), nullptr);
    EXPECT_EQ(scene.findPath("Watcher")->getComponent<Everything>()->target.get(),
              scene.findPath("Gate 2/Sign"));

    // A template made of templates: each inner copy refers to its own parts.
    SceneObject* right = scene.findPath("Pair/Right");
    ASSERT_NE(right, nullptr);
    // Left and Right are copies of the same Gate within one template, so remapping by name alone
    // could tie Right to the Sign of Left.
    EXPECT_EQ(right->getComponent<Everything>()->target.get(), right->findPath("Sign"));
    EXPECT_EQ(right->localPosition(), (Vec3{2, 0, 0}));

    // The prototype is untouched by any instance's overrides.
    std::string err;
    auto gate = lib.findTemplate("Gate", err);
    EXPECT_EQ(gate->prototype()->findPath("Sign")->getComponent<Marker>()->number, 1);
    // The field holds the very template the library returns on request, not a second copy of it.
    EXPECT_EQ(scene.findPath("Watcher")->getComponent<Everything>()->prefab, gate);
}

TEST_F(TemplateTest, RunTimeInstantiationRemapsReferencesToTheCopy) {
    std::string err;
    auto gate = lib.findTemplate("Gate", err);
    ASSERT_TRUE(gate) << err;
    // No scene has been loaded here; the runtime starts with an active scene that can take objects
    // at once.
    Scene& scene = rt.activeScene();
    SceneObject* copy = gate->instantiate(scene, {1, 2, 3}, Quat::identity());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->position(), (Vec3{1, 2, 3}));
    EXPECT_EQ(copy->getComponent<Everything>()->target.get(), copy->findPath("Sign"));

    // Has an id but no prototype, so there is nothing to copy and the result is null.
    Template empty;
    empty.setId("Empty");
    EXPECT_EQ(empty.instantiate(scene), nullptr);  // logs, does not crash
}

TEST_F(TemplateTest, ATemplateThatContainsItselfIsAnErrorNotARecursion) {
    std::string err;
    // The lookup returns null with a short message, while the list of template errors tells where
    // the cycle closes: at the first child's template entry.
    EXPECT_EQ(lib.findTemplate("Loop", err), nullptr);
    EXPECT_NE(err.find("template 'Loop' did not load"), std::string::npos) << err;
    EXPECT_NE(joinErrors(lib.templateErrors("Loop"))
                  .find("/object/children/0/template: template 'Loop' contains itself"),
              std::string::npos)
        << joinErrors(lib.templateErrors("Loop"));
}

// Templates every variant uses alike live once, in shared/templates/ beside games/; a variant's own
// file of the same id wins.
TEST(SharedTemplates, AVariantFallsBackToTheSharedFolderForWhatItLacks) {
    // Here the temporary folder stands for the whole content folder, with games/ and shared/ side
    // by side, rather than for one variant.
    TempVariant content;
    content.write("games/a/templates/Gate.json", R"({"object": {"name": "Own Gate"}})");
    content.write("shared/templates/Gate.json", R"({"object": {"name": "Shared Gate"}})");
    content.write("shared/templates/Badge.json", R"({"object": {"name": "Badge"}})");
    // Neither library is loaded first, and the folder of b does not even exist; a template lookup
    // needs neither.
    ContentLibrary a(content.dir() / "games" / "a"), b(content.dir() / "games" / "b");
    std::string err;
    // Gives the prototype's name, or "none: " and the error. The names in the files differ from
    // the ids, which shows whether the own or the shared Gate was picked.
    auto name = [&err](ContentLibrary& lib, const char* id) {
        auto t = lib.findTemplate(id, err);
        return t ? t->prototype()->name() : "none: " + err;
    };
    EXPECT_EQ(name(a, "Gate"), "Own Gate");
    EXPECT_EQ(name(a, "Badge"), "Badge");
    EXPECT_EQ(name(b, "Gate"), "Shared Gate");
    EXPECT_EQ(name(b, "Crown"), "none: no template 'Crown' (no file templates/Crown.json)");
    // Its parent folder is "a", not "games", so the shared folder is not looked up and Badge stays
    // unfound even though shared/templates/ has it.
    ContentLibrary loose(content.dir() / "games" / "a" / "templates");  // not a variant of a content folder
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // text begins with "none".
    EXPECT_EQ(name(loose, "Badge").rfind("none", 0), 0u);
}

}  // namespace
