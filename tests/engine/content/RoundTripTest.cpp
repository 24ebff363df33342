// Objects written by the writer load back with every field, pose and flag they had.
#include <gtest/gtest.h>

#include <cmath>

#include "ContentTestTypes.h"
#include "engine/content/ContentLibrary.h"
#include "engine/content/JsonFormat.h"
#include "engine/content/ObjectWriter.h"
#include "engine/core/Scene.h"

using namespace engine;
using namespace contenttest;

namespace {

// Numbers within a small tolerance (rotations pass through Euler angles), everything else exact.
::testing::AssertionResult nearlyEqual(const Json& a, const Json& b, const std::string& at = "") {
    // Two numbers too far apart enter this branch without returning and drop to the failure at the
    // end, as do values of different kinds or sizes. The path grows with each level, so a failure
    // reads like "/objects/0/name: ..." and points at the exact spot.
    if (a.is_number() && b.is_number()) {
        if (std::abs(a.get<double>() - b.get<double>()) < 1e-3) return ::testing::AssertionSuccess();
    } else if (a.is_array() && b.is_array() && a.size() == b.size()) {
        for (std::size_t i = 0; i < a.size(); ++i)
            if (auto r = nearlyEqual(a[i], b[i], at + "/" + std::to_string(i)); !r) return r;
        return ::testing::AssertionSuccess();
    } else if (a.is_object() && b.is_object() && a.size() == b.size()) {
        for (auto it = a.begin(); it != a.end(); ++it) {
            // With equal sizes checked above, finding each key of one object in the other proves
            // that both have the same keys.
            if (!b.contains(it.key())) return ::testing::AssertionFailure() << at << "/" << it.key() << " missing";
            if (auto r = nearlyEqual(it.value(), b[it.key()], at + "/" + it.key()); !r) return r;
        }
        return ::testing::AssertionSuccess();
    } else if (a == b) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << at << ": " << a.dump() << " vs " << b.dump();
}

class RoundTripTest : public ::testing::Test {
protected:
    void SetUp() override {
        registerTestTypes();
        v.write("assets/values.json", R"({"assets": [{"id": "speed", "type": "TestValue", "fields": {"Value": 2}},
                                                   {"id": "slow", "type": "TestValue"}]})");
        v.write("templates/Thing.json", R"({"object": {"name": "Thing"}})");
        v.scenes({"Loader", "Level 1", "Range"});
        ASSERT_TRUE(lib.load()) << joinErrors(lib.errors());
    }
    TempVariant v;
    // Declared after the folder because it is built from its path; it is also destroyed first,
    // while the folder still exists.
    ContentLibrary lib{v.dir()};
    Runtime rt;
};

TEST_F(RoundTripTest, EveryFieldKindPoseAndFlagSurvivesSaveAndLoad) {
    Scene original(rt, "Saved", -1);
    SceneObject* root = original.createObject("Root");
    SceneObject* firstA = original.createObject("A", root);
    SceneObject* secondA = original.createObject("A", root);  // a namesake: only "#2" finds it
    // The slash in the name is also the path separator, so a reference spelled with plain names
    // would be split in the wrong place.
    SceneObject* b = original.createObject("B/slash", root);
    // Two components on one object both count as Marker. The handle set below points to the
    // second, so the saved reference has to say which one is meant.
    b->addComponent<Marker>()->number = 3;
    auto* special = b->addComponent<SpecialMarker>();
    special->number = 7;
    firstA->setActive(false);
    firstA->setTag("Gate");
    secondA->setLocalPosition({1.5f, -2, 0.1f});
    secondA->setLocalEulerAngles({10, 20, 30});
    secondA->setLocalScale({2, 2, 0.5f});
    auto* e = root->addComponent<Everything>();
    e->setEnabled(false);
    e->count = -3;
    e->speed = 0.1f;
    e->on = true;
    e->label = "a \"quoted\" label, ünïcode";
    e->mode = Mode::Wild;
    e->v2 = {1, 2};
    // The 1e-7 lies below the tolerance of the comparison, so losing it would go unnoticed there;
    // the exact text comparison at the end is what guards it.
    e->v3 = {0.3f, 1e-7f, -4};
    e->v4 = {1, 2, 3, 4};
    e->tint = {0.25f, 0.5f, 0.75f, 0.5f};
    e->turn = Quat::euler(15, 250, 45);
    e->target = secondA;
    e->marker = special;
    e->value = lib.asset<TestValue>("speed");
    std::string err;
    e->prefab = lib.findTemplate("Thing", err);
    e->numbers = {1.5f, -2, 0.1f, 3e10f};
    // The null in the middle must keep its place; dropping it would shift the root from index 3 to
    // 2.
    e->targets = {b, secondA, nullptr, root};
    e->values = {lib.asset<TestValue>("slow"), lib.asset<TestValue>("speed")};

    std::string text = formatJson(sceneToJson(original));
    // The scene is absent from the build list and its file appears only after the library was
    // loaded; populate still finds it, by the scene's name.
    v.write("scenes/Saved.json", text);
    Scene loaded(rt, "Saved", -1);
    ASSERT_TRUE(lib.populate(loaded, err)) << err << "\n" << text;

    EXPECT_TRUE(nearlyEqual(sceneToJson(loaded), sceneToJson(original))) << text;
    SceneObject* r = loaded.findPath("Root");
    auto* le = r->getComponent<Everything>();
    ASSERT_NE(le, nullptr);
    EXPECT_FALSE(le->enabled());
    // Children keep their creation order, so child 1 is the second "A" and child 2 is "B/slash".
    // Landing on child 0 would mean the reference was resolved by name alone.
    EXPECT_EQ(le->target.get(), r->child(1));
    // The list of Markers includes the derived type, which puts the SpecialMarker at index 1,
    // after the plain one.
    EXPECT_EQ(le->marker.get(), r->child(2)->getComponents<Marker>()[1]);
    EXPECT_EQ(le->value, lib.asset<TestValue>("speed"));  // the shared asset itself, not a copy
    EXPECT_EQ(le->prefab, e->prefab);
    EXPECT_EQ(le->numbers, e->numbers);
    EXPECT_EQ(le->targets[2].get(), nullptr);
    EXPECT_EQ(le->targets[3].get(), r);
    EXPECT_EQ(le->label, e->label);
    // Quat::angle has a floor of about 0.05 degrees (float acos near 1), so compare the dot product.
    EXPECT_GT(std::abs(Quat::dot(le->turn, e->turn)), 1 - 1e-6f);
    // A quaternion and its negative stand for the same rotation, so the sign of the dot product is
    // dropped before comparing.
    EXPECT_GT(std::abs(Quat::dot(r->child(1)->localRotation(), secondA->localRotation())), 1 - 1e-6f);
    EXPECT_FALSE(r->child(0)->activeSelf());
    // Writing what was loaded gives the same text: saving is stable.
    EXPECT_EQ(formatJson(sceneToJson(loaded)), text);
}

TEST_F(RoundTripTest, DefaultsAreLeftOutOfTheWrittenForm) {
    Scene scene(rt, "S", -1);
    scene.createObject("Plain")->addComponent<Everything>()->count = 4;
    Json j = sceneToJson(scene);
    // Only the changed count appears. Fields still at their defaults, such as speed 1, are left
    // out, and so are the pose, the tag and the active flag.
    EXPECT_EQ(j, Json::parse(R"({"objects": [{"name": "Plain",
                                             "components": [{"type": "Everything", "fields": {"count": 4}}]}]})"));
}

TEST(JsonFormatTest, StableSortedIndentedShortestNumbers) {
    // 0.10000000149011612 is the float 0.1 widened to a double, and it has to come out as 0.1. The
    // arrays pin the layout: three numbers stay on one line, five go one to a line, and an array
    // holding another array is always broken up.
    Json j = Json::parse(R"({"b": [1, 2.5, 0.10000000149011612], "a": {"z": [], "y": "t", "x": [[1]]},
                             "c": [1, 2, 3, 4, 5], "d": 2.0, "e": 0.1})");
    EXPECT_EQ(formatJson(j), R"({
  "a": {
    "x": [
      [1]
    ],
    "y": "t",
    "z": []
  },
  "b": [1, 2.5, 0.1],
  "c": [
    1,
    2,
    3,
    4,
    5
  ],
  "d": 2.0,
  "e": 0.1
}
)");
    const std::vector<std::pair<double, const char*>> numbers = {
        {0.1, "0.1"}, {static_cast<double>(0.1f), "0.1"}, {1e20, "1e+20"}, {-0.5, "-0.5"}, {3.0, "3.0"},
        {1.0 / 3.0, "0.3333333333333333"}};
    for (auto& [value, text] : numbers) {
        EXPECT_EQ(formatNumber(value), text);
        // The text must give back either the exact double or at least the same float. The widened
        // 0.1f needs the second case: "0.1" parses to a different double, which narrows to the
        // same float.
        EXPECT_EQ(Json::parse(formatNumber(value)).get<double>() == value ||
                      static_cast<float>(Json::parse(formatNumber(value)).get<double>()) == static_cast<float>(value),
                  true);
    }
}

}  // namespace
