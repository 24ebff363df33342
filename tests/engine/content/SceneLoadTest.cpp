// Scenes load by name through the runtime, replace each other, keep survivors, share assets.
#include <gtest/gtest.h>

#include "ContentTestTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Scene.h"

using namespace engine;
using namespace contenttest;

namespace {

class SceneLoadTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestTypes();
        v.write("assets/values.json", R"({"assets": [{"id": "money", "type": "TestValue", "fields": {"Value": 4}},
                                                   {"id": "holder", "type": "OtherValue", "fields": {"inner": "money"}}]})");
        v.write("scenes/Loader.json", R"({"objects": [
            {"name": "Keeper", "components": [{"type": "Everything", "fields": {"value": "money"}}]},
            {"name": "Camera", "tag": "MainCamera"}]})");
        v.write("scenes/Level 1.json", R"({"objects": [
            {"name": "Player", "components": [{"type": "Everything", "fields": {"value": "money"}}]}]})");
        // The file is valid JSON, but its speed is a string. The library still loads without
        // errors; the bad field is reported only when this scene is loaded.
        v.write("scenes/Range.json", R"({"objects": [
            {"name": "Broken", "components": [{"type": "Everything", "fields": {"speed": "fast"}}]}]})");
        v.scenes({"Loader", "Level 1", "Range"});
        ASSERT_TRUE(lib->load()) << joinErrors(lib->errors());
        // Connects the library to the runtime, which from here on takes its build list and scenes
        // from it.
        ContentLibrary::install(rt, lib);
    }
    float money(SceneObject* o) { return o->getComponent<Everything>()->value->Value; }

    TempVariant v;
    // Built from the folder's path, so the folder must be declared above it. Ownership is shared
    // because the library is also handed to the runtime.
    std::shared_ptr<ContentLibrary> lib = std::make_shared<ContentLibrary>(v.dir());
    Runtime rt;
};

TEST_F(SceneLoadTest, LoadingReplacesObjectsWhileSurvivorsStay) {
    EXPECT_EQ(rt.buildList(), (std::vector<std::string>{"Loader", "Level 1", "Range"}));
    ASSERT_TRUE(rt.loadScene("Loader")) << rt.lastLoadError();
    SceneObject* keeper = rt.activeScene().findPath("Keeper");
    // A handle turns false once its object is destroyed, so it can be tested after the next load,
    // where a raw pointer would dangle. The keeper may stay a raw pointer because it survives.
    Handle<SceneObject> camera = rt.activeScene().findPath("Camera");
    ASSERT_TRUE(keeper && camera);
    EXPECT_EQ(camera->tag(), "MainCamera");
    rt.keepAcrossLoads(*keeper);

    // Loads by position in the build list: index 1 is "Level 1".
    ASSERT_TRUE(rt.loadScene(1)) << rt.lastLoadError();
    EXPECT_EQ(rt.activeScene().name(), "Level 1");
    EXPECT_FALSE(camera);
    // The same object, at the same address, has moved to the persistent scene; it was not rebuilt
    // there.
    EXPECT_EQ(rt.persistentScene().findPath("Keeper"), keeper);
    Handle<SceneObject> player = rt.activeScene().findPath("Player");
    ASSERT_TRUE(player);

    ASSERT_TRUE(rt.loadScene("Level 1"));  // built afresh from the file
    // Loading the scene that is already active still destroys its objects and builds new ones, so
    // handles into the old copy go false.
    EXPECT_FALSE(player);
    EXPECT_NE(rt.activeScene().findPath("Player"), nullptr);
}

TEST_F(SceneLoadTest, ABrokenSceneDoesNotLoadAndTheCurrentOneStays) {
    ASSERT_TRUE(rt.loadScene("Level 1"));
    EXPECT_FALSE(rt.loadScene("Range"));
    // The message joins the file's path, the place of the bad value inside the JSON and the
    // reason, so an author can go straight to it.
    std::string located = (v.dir() / "scenes" / "Range.json").string() + ": /objects/0/components/0/fields/speed: expected a number";
    EXPECT_NE(rt.lastLoadError().find(located), std::string::npos) << rt.lastLoadError();
    // The failure has to be found before the old scene is taken down: "Level 1" keeps its name and
    // its player, and nothing of the broken scene appears in it.
    EXPECT_EQ(rt.activeScene().name(), "Level 1");
    EXPECT_NE(rt.activeScene().findPath("Player"), nullptr);
    EXPECT_EQ(rt.activeScene().findPath("Broken"), nullptr);
}

TEST_F(SceneLoadTest, OneAssetIsSharedByEveryComponentAndEveryLoadForTheRun) {
    ASSERT_TRUE(rt.loadScene("Loader"));
    SceneObject* keeper = rt.activeScene().findPath("Keeper");
    rt.keepAcrossLoads(*keeper);
    ASSERT_TRUE(rt.loadScene("Level 1"));
    SceneObject* player = rt.activeScene().findPath("Player");
    keeper->getComponent<Everything>()->value->Value += 10;  // a write through one holder
    EXPECT_EQ(money(player), 14);                              // is seen by the other at once
    // References between assets lead to the same shared instance as a lookup by id.
    EXPECT_EQ(lib->asset<OtherValue>("holder")->inner, lib->asset<TestValue>("money"));
    // Computed once from the content's 4, as 4 * 2. It stays 8 after the write above raised Value
    // to 14, because writing a field does not run the loaded step again.
    EXPECT_EQ(lib->asset<TestValue>("money")->derived, 8);  // the loaded step saw the content's value
    ASSERT_TRUE(rt.loadScene("Level 1"));
    EXPECT_EQ(money(rt.activeScene().findPath("Player")), 14);  // a reload does not reset the asset
}

}  // namespace
