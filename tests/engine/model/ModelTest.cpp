#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <functional>

#include "engine/EngineTypes.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/ContentLibrary.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/model/GltfLoader.h"
#include "engine/model/ModelLibrary.h"
#include "engine/presentation/Renderer.h"
#include "tests/engine/model/GltfFixture.h"

namespace fs = std::filesystem;
using testing_gltf::GltfFixture;
using testing_gltf::Json;

namespace {

class ModelTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::registerEngineTypes();
        dir_ = fs::temp_directory_path() / ("jp-model-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "models");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Builds a scene from text with the variant folder's library; the errors are returned.
    engine::ContentErrors build(engine::ContentLibrary& lib, engine::Scene& scene, const std::string& text) {
        engine::ContentErrors errors;
        lib.buildSceneText(text, "scene.json", scene, errors);
        return errors;
    }

    static void expectNear(engine::Vec3 a, engine::Vec3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }

    fs::path dir_;
};

TEST_F(ModelTest, AModelTemplateGivesItsNodesMeshesMaterialsAndBoundsInEngineAxes) {
    testing_gltf::toyModel().write(dir_ / "models/Toy.gltf");
    engine::ContentLibrary lib(dir_);
    engine::Runtime rt;
    engine::Scene scene(rt, "Test", -1);
    auto errors = build(lib, scene, R"({"objects": [
        {"template": "models/Toy.gltf", "position": [0, 0, 5],
         "overrides": [{"object": "Body/Hat", "active": false}]},
        {"name": "Loose", "components": [{"type": "MeshRenderer", "fields": {"model": "models/Toy.gltf#0"}}]},
        {"name": "Jelly", "components": [{"type": "SkinnedMeshRenderer", "fields": {"model": "models/Toy.gltf#Box"}}]}]})");
    ASSERT_TRUE(errors.empty()) << engine::joinErrors(errors);

    engine::SceneObject* toy = scene.findPath("Toy");
    ASSERT_NE(toy, nullptr);
    expectNear(toy->localPosition(), {0, 0, 5});
    engine::SceneObject* body = scene.findPath("Toy/Body");
    engine::SceneObject* hat = scene.findPath("Toy/Body/Hat");
    ASSERT_TRUE(body && hat);
    EXPECT_FALSE(hat->activeSelf()) << "overrides reach the model's nodes";
    // The file's +z is the engine's -z, so positions, bounds and turns about y change sign there.
    expectNear(body->localPosition(), {0, 1, -2});
    expectNear(hat->localScale(), {0.5f, 0.5f, 0.5f});
    expectNear(hat->localRotation() * engine::Vec3{0, 0, 1}, {-1, 0, 0});

    auto* r = body->getComponent<engine::MeshRenderer>();
    ASSERT_TRUE(r && r->model);
    EXPECT_EQ(r->model->id(), "models/Toy.gltf#Box");
    ASSERT_EQ(r->model->primitives.size(), 2u);
    EXPECT_EQ(r->model->triangles(), 12);
    expectNear(r->model->bounds.min, {-1, 0, -0.25f});
    expectNear(r->model->bounds.max, {1, 1, 0.5f});
    ASSERT_EQ(r->materials.size(), 2u) << "one material per primitive";
    EXPECT_EQ(r->materials[0].mainTexture, "models/Toy.gltf#image0");
    EXPECT_NEAR(r->materials[0].color.g, 0.5f, 1e-5f);
    EXPECT_NEAR(r->materials[1].color.r, 0.4f, 1e-5f) << "a metal's diffuse colour is dimmed";
    EXPECT_NEAR(r->materials[1].getFloat("_Smoothness"), 0.75f, 1e-5f);
    // Every face keeps facing outwards after the axes turn: seen along its normal it runs
    // counter-clockwise, which in the engine's left-handed axes puts the cross product inwards.
    const engine::ModelPrimitive& p = r->model->primitives[0];
    for (std::size_t t = 0; t < p.indices.size(); t += 3) {
        const auto& a = p.vertices[p.indices[t]];
        engine::Vec3 n = engine::Vec3::cross(p.vertices[p.indices[t + 1]].position - a.position,
                                             p.vertices[p.indices[t + 2]].position - a.position);
        EXPECT_LT(engine::Vec3::dot(n, a.normal), 0) << "triangle " << t / 3;
    }

    engine::ModelBounds all;
    ASSERT_TRUE(engine::modelBounds(*toy, all));
    expectNear(all.min, {-1, 1, -2.5f});  // the hat, turned, reaches further back
    expectNear(all.max, {1, 2.5f, -1.5f});

    auto* loose = scene.findPath("Loose")->getComponent<engine::MeshRenderer>();
    EXPECT_EQ(loose->model, r->model) << "a mesh asset is the template's own";
    EXPECT_EQ(scene.findPath("Jelly")->getComponent<engine::SkinnedMeshRenderer>()->model, r->model);
    EXPECT_EQ(lib.models().filesRead(), 1) << "a file is read once";
    engine::Scene again(rt, "Again", -1);
    EXPECT_TRUE(build(lib, again, R"({"objects": [{"template": "models/Toy.gltf"}]})").empty());
    EXPECT_EQ(lib.models().filesRead(), 1);
}

TEST_F(ModelTest, BrokenModelsGiveOneLocatedErrorEach) {
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* where;
        const char* expected;
    };
    const Case cases[] = {
        {"accessor past its view", [](Json& d) { d["accessors"][0]["count"] = 999; }, "/accessors/0",
         "run past the end of buffer view"},
        {"view past its buffer", [](Json& d) { d["bufferViews"][1]["byteLength"] = 99999; }, "/bufferViews/1",
         "past the end of buffer 0"},
        {"index past the vertices", [](Json& d) { d["accessors"][3]["bufferView"] = 1; }, "/accessors/3",
         "past the 12 vertices"},
        {"lines", [](Json& d) { d["meshes"][0]["primitives"][1]["mode"] = 1; }, "/meshes/0/primitives/1/mode",
         "expected triangles"},
        {"skin", [](Json& d) { d["nodes"][1]["skin"] = 0; }, "/nodes/1/skin",
         "skinned meshes are not supported"},
        {"required extension", [](Json& d) { d["extensionsRequired"] = {"KHR_draco_mesh_compression"}; },
         "/extensionsRequired", "KHR_draco_mesh_compression is required"},
        {"picture past its buffer", [](Json& d) { d["bufferViews"][0]["byteLength"] = 99999; },
         "/bufferViews/0", "past the end of buffer 0"},
        {"not a picture", [](Json& d) { d["images"][0]["bufferView"] = 1; }, "/images/0", "PNG or JPEG"},
        {"node with two parents", [](Json& d) { d["nodes"][1]["children"] = {1}; }, "/nodes/1/children",
         "two parents"},
    };
    for (const Case& c : cases) {
        GltfFixture g = testing_gltf::toyModel();
        c.breakIt(g.doc);
        fs::path file = dir_ / "models/Broken.gltf";
        g.write(file);
        engine::ContentErrors errors;
        auto model = engine::loadGltf(file, "models/Broken.gltf", errors);
        EXPECT_EQ(model, nullptr) << c.name;
        ASSERT_EQ(errors.size(), 1u) << c.name << ": " << engine::joinErrors(errors);
        EXPECT_EQ(errors[0].file, file.string()) << c.name;
        EXPECT_EQ(errors[0].where, c.where) << c.name;
        EXPECT_NE(errors[0].message.find(c.expected), std::string::npos)
            << c.name << ": " << errors[0].message;
    }
}

TEST_F(ModelTest, ContentCheckReportsMissingUnreadableAndOutsideFiles) {
    std::ofstream(dir_ / "build.json") << R"({"scenes": ["Loader", "Level 1", "End"]})";
    fs::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "scenes/Level 1.json") << R"({"objects": [{"template": "models/Missing.glb"},
                           {"components": [{"type": "MeshRenderer", "fields": {"model": "models/Toy.gltf#Nope"}}]}]})";
    testing_gltf::toyModel().write(dir_ / "models/Toy.gltf");
    std::ofstream(dir_ / "models/Junk.glb") << "glTF not really";
    // A buffer that points out of the model's folder is not read.
    GltfFixture outside = testing_gltf::toyModel();
    outside.text();
    outside.doc["buffers"][0]["uri"] = "../scenes/Level 1.json";
    std::ofstream(dir_ / "models/Outside.gltf") << outside.doc.dump();

    auto lines = engine::checkVariant(dir_);
    auto has = [&](const std::string& a, const std::string& b) {
        return std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
            return l.find(a) != std::string::npos && l.find(b) != std::string::npos;
        });
    };
    std::string all;
    for (auto& l : lines) all += l + "\n";
    EXPECT_EQ(has("Level 1.json: /objects/0", "no model file"), 1) << all;
    EXPECT_EQ(has("Level 1.json: /objects/1/components/0/fields/model", "has no mesh 'Nope'"), 1) << all;
    EXPECT_EQ(has("Junk.glb", "not a readable glTF 2.0 file"), 1) << all;
    EXPECT_EQ(has("Outside.gltf", "not a readable glTF 2.0 file"), 1) << all;
    EXPECT_EQ(has("Toy.gltf", ""), 1) << "only the bad mesh name mentions the good file: " << all;
}

}  // namespace
