/*
 * Writes small glTF files into a temporary folder and checks what the engine makes of them. Good
 * models go either straight through loadGltf or through a ContentLibrary that builds a scene from
 * JSON text, and the resulting objects, meshes, materials, bones and bounds are compared with
 * numbers worked out from the fixture. Broken models start as a good fixture whose JSON is edited
 * before it is written, so that one fault should give one error at a known place. The last test
 * runs the content check over a whole folder and searches its report lines.
 */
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

// Gives each test its own variant folder; paths in scene text such as "models/Toy.gltf" are
// relative to it.
class ModelTest : public ::testing::Test {
  protected:
    // The process id and test name in the folder's name keep test processes running at the same
    // time apart. Clearing it first removes what a crashed run with the same id may have left, and
    // it must exist before a test opens a file in it, since std::ofstream creates no folders.
    void SetUp() override {
        // Scene text names components by string, such as "MeshRenderer", so the types are
        // registered before any scene is built. This runs before each test, so it has to bear
        // being repeated within one process.
        engine::registerEngineTypes();
        dir_ = fs::temp_directory_path() / ("jp-model-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "models");
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Builds a scene from text with the variant folder's library; the errors are returned.
    engine::ContentErrors build(engine::ContentLibrary& lib, engine::Scene& scene, const std::string& text) {
        // "scene.json" only names the text in error messages; no such file is written.
        engine::ContentErrors errors;
        lib.buildSceneText(text, "scene.json", scene, errors);
        return errors;
    }

    // Uses EXPECT rather than ASSERT so that all three axes are reported. The tolerance absorbs
    // rounding, for example from the fixture's quaternion written as 0.7071068.
    static void expectNear(engine::Vec3 a, engine::Vec3 b) {
        EXPECT_NEAR(a.x, b.x, 1e-4f);
        EXPECT_NEAR(a.y, b.y, 1e-4f);
        EXPECT_NEAR(a.z, b.z, 1e-4f);
    }

    fs::path dir_;
};

// One library, one model file, and three ways to reach it: as a template, by mesh number (#0) and
// by mesh name (#Box).
TEST_F(ModelTest, AModelTemplateGivesItsNodesMeshesMaterialsAndBoundsInEngineAxes) {
    testing_gltf::toyModel().write(dir_ / "models/Toy.gltf");
    engine::ContentLibrary lib(dir_);
    engine::Runtime rt;
    // Locals are destroyed in reverse order, so the scene goes before the runtime it was built
    // with.
    engine::Scene scene(rt, "Test", -1);
    auto errors = build(lib, scene, R"({"objects": [
        {"template": "models/Toy.gltf", "position": [0, 0, 5],
         "overrides": [{"object": "Body/Hat", "active": false}]},
        {"name": "Loose", "components": [{"type": "MeshRenderer", "fields": {"model": "models/Toy.gltf#0"}}]},
        {"name": "Jelly", "components": [{"type": "SkinnedMeshRenderer", "fields": {"model": "models/Toy.gltf#Box"}}]}]})");
    ASSERT_TRUE(errors.empty()) << engine::joinErrors(errors);

    // The template object has no name in the scene text, so it is found under the file's stem,
    // "Toy". The override path "Body/Hat" starts below that root, while the scene path includes
    // it.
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
    // The hat is turned 90 degrees about y. The engine's +z is the file's -z, which that turn
    // takes to the file's -x, and x is the same in both, so (-1, 0, 0) is expected.
    expectNear(hat->localRotation() * engine::Vec3{0, 0, 1}, {-1, 0, 0});

    auto* r = body->getComponent<engine::MeshRenderer>();
    ASSERT_TRUE(r && r->model);
    EXPECT_EQ(r->model->id(), "models/Toy.gltf#Box");
    ASSERT_EQ(r->model->primitives.size(), 2u);
    // Six faces of two triangles each make 12; each of the two primitives holds three faces.
    EXPECT_EQ(r->model->triangles(), 12);
    // Negating z also swaps the ends of the range: the file's -0.5 to 0.25 becomes -0.25 to 0.5.
    expectNear(r->model->bounds.min, {-1, 0, -0.25f});
    expectNear(r->model->bounds.max, {1, 1, 0.5f});
    ASSERT_EQ(r->materials.size(), 2u) << "one material per primitive";
    EXPECT_EQ(r->materials[0].mainTexture, "models/Toy.gltf#image0");
    EXPECT_NEAR(r->materials[0].color.g, 0.5f, 1e-5f);
    // Steel has a base colour of 0.8 and is fully metallic, and 0.4 is expected. Smoothness is one
    // minus roughness: 1 - 0.25 = 0.75.
    EXPECT_NEAR(r->materials[1].color.r, 0.4f, 1e-5f) << "a metal's diffuse colour is dimmed";
    EXPECT_NEAR(r->materials[1].getFloat("_Smoothness"), 0.75f, 1e-5f);
    // Every face keeps facing outwards after the axes turn: seen along its normal it runs
    // counter-clockwise, which in the engine's left-handed axes puts the cross product inwards.
    const engine::ModelPrimitive& p = r->model->primitives[0];
    for (std::size_t t = 0; t < p.indices.size(); t += 3) {
        const auto& a = p.vertices[p.indices[t]];
        engine::Vec3 n = engine::Vec3::cross(p.vertices[p.indices[t + 1]].position - a.position,
                                             p.vertices[p.indices[t + 2]].position - a.position);
        // Mirroring one axis while keeping the index order reverses the cross product relative to
        // the normal, hence the negative sign. If a change to the loader also swapped two indices
        // of each triangle, this would turn positive.
        EXPECT_LT(engine::Vec3::dot(n, a.normal), 0) << "triangle " << t / 3;
    }

    // The bounds are in the toy's own space, so its position at z 5 does not show in them, and the
    // switched-off hat still counts. Body spans z -2.25 to -1.5. The hat sits at (0, 2, -2) at
    // half size, and its turn lays the box's x range of -1 to 1 along z, giving -2.5 to -1.5, with
    // its top at y 2.5.
    engine::ModelBounds all;
    ASSERT_TRUE(engine::modelBounds(*toy, all));
    expectNear(all.min, {-1, 1, -2.5f});  // the hat, turned, reaches further back
    expectNear(all.max, {1, 2.5f, -1.5f});

    auto* loose = scene.findPath("Loose")->getComponent<engine::MeshRenderer>();
    // Compares pointers, not contents: both spellings of the mesh must give the very object the
    // template uses.
    EXPECT_EQ(loose->model, r->model) << "a mesh asset is the template's own";
    EXPECT_EQ(scene.findPath("Jelly")->getComponent<engine::SkinnedMeshRenderer>()->model, r->model);
    EXPECT_EQ(lib.models().filesRead(), 1) << "a file is read once";
    engine::Scene again(rt, "Again", -1);
    // Building a second scene from the same library must leave the count of files read at one.
    EXPECT_TRUE(build(lib, again, R"({"objects": [{"template": "models/Toy.gltf"}]})").empty());
    EXPECT_EQ(lib.models().filesRead(), 1);
}

TEST_F(ModelTest, BrokenModelsGiveOneLocatedErrorEach) {
    // breakIt edits a fresh fixture's JSON, where is the JSON pointer the error must carry
    // exactly, and expected is only a part of its message.
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* where;
        const char* expected;
    };
    // In the toy model, view 0 is the picture, and view 1 with accessor 0 holds the first
    // primitive's 12 positions; accessor 3 holds its indices. Pointing accessor 3 at view 1 makes
    // float bytes read as indices: -1.0f is 0xBF800000 as an integer, far past 12 vertices. Adding
    // cases that use other numbers needs the order in which the fixture appends them.
    const Case cases[] = {
        {"accessor past its view", [](Json& d) { d["accessors"][0]["count"] = 999; }, "/accessors/0",
         "run past the end of buffer view"},
        {"view past its buffer", [](Json& d) { d["bufferViews"][1]["byteLength"] = 99999; }, "/bufferViews/1",
         "past the end of buffer 0"},
        {"index past the vertices", [](Json& d) { d["accessors"][3]["bufferView"] = 1; }, "/accessors/3",
         "past the 12 vertices"},
        {"lines", [](Json& d) { d["meshes"][0]["primitives"][1]["mode"] = 1; }, "/meshes/0/primitives/1/mode",
         "expected triangles"},
        {"morph targets",
         [](Json& d) {
             // Accessor 0 exists and is valid, so the presence of targets is the only thing to
             // complain about.
             d["meshes"][0]["primitives"][0]["targets"] = Json::array({{{"POSITION", 0}}});
         },
         "/meshes/0/primitives/0/targets", "morph targets are not supported"},
        {"skin the file lacks", [](Json& d) { d["nodes"][1]["skin"] = 0; }, "/nodes/1/skin",
         "expected a skin of the file"},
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
        // Writing regenerates only the "buffers" entry, so edits to views, accessors, nodes and
        // the rest survive.
        g.write(file);
        engine::ContentErrors errors;
        auto model = engine::loadGltf(file, "models/Broken.gltf", errors);
        EXPECT_EQ(model, nullptr) << c.name;
        // Stops the test before errors[0] is read from an empty list. It leaves the whole loop, so
        // later cases do not run after a failure here.
        ASSERT_EQ(errors.size(), 1u) << c.name << ": " << engine::joinErrors(errors);
        // The error names the full path on disk, not the shorter model name passed as the second
        // argument.
        EXPECT_EQ(errors[0].file, file.string()) << c.name;
        EXPECT_EQ(errors[0].where, c.where) << c.name;
        EXPECT_NE(errors[0].message.find(c.expected), std::string::npos)
            << c.name << ": " << errors[0].message;
    }
}

TEST_F(ModelTest, ASkinnedMeshGivesItsJointsInverseBindsWeightsAndTemplateBones) {
    // Both ways of storing the weights must come out alike: 1.5 of a sum of 2 is 0.75, and byte
    // 191 of 255 is about 0.749, which the 0.01 tolerance below covers.
    for (bool byteWeights : {false, true}) {
        testing_gltf::skinnedColumn(byteWeights).write(dir_ / "models/Column.gltf");
        engine::ContentErrors errors;
        auto file = engine::loadGltf(dir_ / "models/Column.gltf", "models/Column.gltf", errors);
        ASSERT_TRUE(file) << engine::joinErrors(errors);
        const engine::ModelMesh& mesh = *file->meshes[0];
        ASSERT_TRUE(mesh.skin);
        EXPECT_EQ(mesh.skin->jointNames, (std::vector<std::string>{"Low", "High"}));
        ASSERT_EQ(mesh.skin->inverseBinds.size(), 2u);
        // The inverse of High's pose in the engine's axes, where the file's z = 0.25 is -0.25.
        EXPECT_FLOAT_EQ(mesh.skin->inverseBinds[1][13], -1.5f);
        // Elements 13 and 14 are the y and z of the translation in a column-major matrix. The file
        // stores z as -0.25, so the sign is turned here too.
        EXPECT_FLOAT_EQ(mesh.skin->inverseBinds[1][14], 0.25f);
        const engine::ModelPrimitive& p = mesh.primitives[0];
        ASSERT_EQ(p.skin.size(), p.vertices.size());
        for (std::size_t v = 0; v < p.vertices.size(); ++v) {
            const engine::ModelSkinWeights& w = p.skin[v];
            bool top = p.vertices[v].position.y > 1;
            // Joint numbers are slots in the skin's joint list, 0 for Low and 1 for High, not the
            // file's node numbers 1 and 2.
            EXPECT_EQ(w.joints[0], top ? 1 : 0);
            EXPECT_NEAR(w.weights[0], top ? 0.75f : 1.0f, 0.01f) << "weights sum to 1";
            EXPECT_NEAR(w.weights[0] + w.weights[1] + w.weights[2] + w.weights[3], 1.0f, 1e-5f);
        }
        expectNear(mesh.bounds.max, {0.5f, 2, 0.5f});  // the bind pose's
    }

    // As a template, the skinned node's bones are the instance's own joint objects.
    engine::ContentLibrary lib(dir_);
    engine::Runtime rt;
    engine::Scene scene(rt, "Test", -1);
    ASSERT_TRUE(build(lib, scene, R"({"objects": [{"template": "models/Column.gltf"}]})").empty());
    // The first "Column" is the instance, named after the file; the second is the mesh node. Low
    // and High are its siblings, because the file's scene lists all three nodes as roots.
    auto* skin = scene.findPath("Column/Column")->getComponent<engine::SkinnedMeshRenderer>();
    ASSERT_TRUE(skin && skin->model && skin->model->skin);
    ASSERT_EQ(skin->bones.size(), 2u);
    // The bones must keep the order of the skin's joints, since vertices refer to them by slot.
    EXPECT_EQ(skin->bones[0].get(), scene.findPath("Column/Low"));
    EXPECT_EQ(skin->bones[1].get(), scene.findPath("Column/High"));
    engine::ModelBounds bounds;
    ASSERT_TRUE(engine::modelBounds(*scene.findPath("Column"), bounds)) << "a skinned mesh is drawn";
    expectNear(bounds.max, {0.5f, 2, 0.5f});
}

TEST_F(ModelTest, BrokenSkinsGiveOneLocatedErrorEach) {
    struct Case {
        const char* name;
        std::function<void(Json&)> breakIt;
        const char* where;
        const char* expected;
    };
    // Returns a reference, so edits through it change the document itself.
    auto prim = [](Json& d) -> Json& { return d["meshes"][0]["primitives"][0]["attributes"]; };
    const Case cases[] = {
        {"joint past the skin's",
         [](Json& d) {
             // With one joint left, only slot 0 is valid, while the top vertices use slot 1. The
             // matrix count is cut to 1 as well; otherwise the mismatch between joints and
             // matrices would be a second fault.
             d["skins"][0]["joints"] = {1};
             d["accessors"][6]["count"] = 1;
         },
         "/meshes/0/primitives/0/attributes/JOINTS_0", "joint 1 of vertex"},
        {"weights and joints counts differ", [](Json& d) { d["accessors"][5]["count"] = 3; },
         "/meshes/0/primitives/0/attributes", "as many JOINTS_0 and WEIGHTS_0 elements as POSITION (24)"},
        {"inverse binds of the wrong count", [](Json& d) { d["accessors"][6]["count"] = 1; },
         "/skins/0/inverseBindMatrices", "one inverse bind matrix a joint (2), not 1"},
        {"inverse binds not matrices", [](Json& d) { d["skins"][0]["inverseBindMatrices"] = 0; },
         "/accessors/0", "a MAT4 accessor of floats"},
        {"missing inverse bind accessor", [](Json& d) { d["skins"][0]["inverseBindMatrices"] = 9; },
         "/skins/0/inverseBindMatrices", "expected an accessor of the file"},
        {"joints as floats", [prim](Json& d) { prim(d)["JOINTS_0"] = 5; }, "/accessors/5/componentType",
         "joints as unsigned bytes or shorts"},
        {"joints without weights", [prim](Json& d) { prim(d).erase("WEIGHTS_0"); },
         "/meshes/0/primitives/0/attributes", "JOINTS_0 and WEIGHTS_0 together"},
        {"skinned mesh without weights",
         [prim](Json& d) { prim(d).erase("WEIGHTS_0"), prim(d).erase("JOINTS_0"); },
         "/meshes/0/primitives/0/attributes", "expected JOINTS_0 and WEIGHTS_0 (skin 0"},
        {"joint that is no node",
         [](Json& d) {
             // The file has nodes 0 to 2. Keeping two entries still matches the two matrices, so
             // node 7 is the only fault.
             d["skins"][0]["joints"] = {1, 7};
         },
         "/skins/0/joints", "expected nodes of the file"},
    };
    for (const Case& c : cases) {
        GltfFixture g = testing_gltf::skinnedColumn();
        c.breakIt(g.doc);
        fs::path file = dir_ / "models/Broken.gltf";
        g.write(file);
        engine::ContentErrors errors;
        EXPECT_EQ(engine::loadGltf(file, "models/Broken.gltf", errors), nullptr) << c.name;
        ASSERT_EQ(errors.size(), 1u) << c.name << ": " << engine::joinErrors(errors);
        EXPECT_EQ(errors[0].where, c.where) << c.name;
        EXPECT_NE(errors[0].message.find(c.expected), std::string::npos)
            << c.name << ": " << errors[0].message;
    }
}

// Puts one fault of each kind in a single folder and expects one report line for each.
TEST_F(ModelTest, ContentCheckReportsMissingUnreadableAndOutsideFiles) {
    std::ofstream(dir_ / "build.json") << R"({"scenes": ["Loader", "Level 1", "End"]})";
    fs::create_directories(dir_ / "scenes");
    std::ofstream(dir_ / "scenes/Level 1.json") << R"({"objects": [{"template": "models/Missing.glb"},
                           {"components": [{"type": "MeshRenderer", "fields": {"model": "models/Toy.gltf#Nope"}}]}]})";
    testing_gltf::toyModel().write(dir_ / "models/Toy.gltf");
    std::ofstream(dir_ / "models/Junk.glb") << "glTF not really";
    // A buffer that points out of the model's folder is not read.
    GltfFixture outside = testing_gltf::toyModel();
    // Fills in "buffers" so that its uri can be replaced. The document is then dumped directly,
    // because write() would generate the entry again and undo the change. The new uri names a file
    // that exists, so a missing file cannot be the cause of the error.
    outside.text();
    outside.doc["buffers"][0]["uri"] = "../scenes/Level 1.json";
    std::ofstream(dir_ / "models/Outside.gltf") << outside.doc.dump();

    auto lines = engine::checkVariant(dir_);
    // Counts the lines that contain both texts. Comparing with 1 catches repeated reports as well
    // as absent ones, and an empty second text matches any line.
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
