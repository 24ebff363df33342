/*
 * Skins a small two-joint column on the CPU and compares the result with its bind pose. SetUp
 * loads the mesh once from a temporary glTF file, and place() builds a body and two bones under a
 * cube. Each geometry test poses those bones, then skinned() turns them into joint matrices and
 * applies these to the mesh, giving vertices in the body's space. Expected values are worked out
 * from the bind vertices, so vertex order must survive skinning. The last test goes through the
 * runtime's frames and the captured log instead.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>

#include "app/desktop/art/MeshSkinning.h"
#include "engine/EngineTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/model/GltfLoader.h"
#include "engine/presentation/Renderer.h"
#include "tests/engine/model/GltfFixture.h"

namespace fs = std::filesystem;
using engine::Vec3;

namespace {

// The skinned column of the fixture on a body under a moved and turned cube, with its two bones
// where the joints were bound (relative to the body).
class MeshSkinningTest : public ::testing::Test {
  public:
    void SetUp() override {
        engine::registerEngineTypes();
        // The process id keeps test processes running side by side from overwriting each other's
        // file.
        fs::path file = fs::temp_directory_path() / ("jp-skin-" + std::to_string(::getpid()) + ".gltf");
        testing_gltf::skinnedColumn().write(file);
        engine::ContentErrors errors;
        auto model = engine::loadGltf(file, "models/Column.gltf", errors);
        // Removed before the assertion, so a failed load leaves no file behind either.
        fs::remove(file);
        ASSERT_TRUE(model) << engine::joinErrors(errors);
        mesh_ = model->meshes[0];
        rt_.log().addSink(capture_);
        place();
    }

    // Builds a fresh cube, body and bones on every call and points the members at them. Earlier
    // objects stay in the scene, but a pose set on them no longer reaches skin_, so a loop can
    // call this to start each case from the bind pose.
    void place() {
        engine::Scene& s = rt_.activeScene();
        cube_ = s.createObject("Cube");
        // An offset and a turn that must cancel out: body and bones share this parent, so a result
        // that still holds the cube's transform fails the comparisons.
        cube_->setLocalPosition({3, 0, 1});
        cube_->setLocalRotation(engine::Quat::euler(0, 40, 0));
        body_ = s.createObject("Body", cube_);
        low_ = s.createObject("Low", cube_);
        low_->setLocalPosition({0, 0.5f, 0});
        high_ = s.createObject("High", cube_);
        high_->setLocalPosition({0, 1.5f, -0.25f});
        skin_ = body_->addComponent<engine::SkinnedMeshRenderer>();
        skin_->model = mesh_;
        // The order matters: entry i drives joint i, so Low is joint 0 and High is joint 1.
        skin_->bones = {low_, high_};
    }

    // The skinned vertices, in the body's space.
    std::vector<engine::ModelVertex> skinned() {
        std::vector<app::Mat4> joints;
        // Expected to succeed even when a bone is gone, as in the case that destroys High.
        EXPECT_TRUE(app::jointMatrices(*skin_, joints));
        engine::ModelMesh out;
        app::skinMesh(*mesh_, joints, out);
        return out.primitives.at(0).vertices;
    }
    const engine::ModelVertex& bind(std::size_t v) const { return mesh_->primitives[0].vertices[v]; }
    // Sorts by the bind position, not the skinned one, so a vertex keeps its group however the
    // bones move it.
    bool top(std::size_t v) const { return bind(v).position.y > 1; }

    static void expectNear(Vec3 a, Vec3 b, const char* what) {
        EXPECT_NEAR(a.x, b.x, 1e-4f) << what;
        EXPECT_NEAR(a.y, b.y, 1e-4f) << what;
        EXPECT_NEAR(a.z, b.z, 1e-4f) << what;
    }

    engine::Runtime rt_;
    std::shared_ptr<engine::CaptureLogSink> capture_ = std::make_shared<engine::CaptureLogSink>();
    // Shared ownership keeps the mesh alive after the loaded model goes out of scope in SetUp.
    std::shared_ptr<engine::ModelMesh> mesh_;
    // Plain pointers to objects of rt_'s scene, replaced by each place().
    engine::SceneObject *cube_ = nullptr, *body_ = nullptr, *low_ = nullptr, *high_ = nullptr;
    engine::SkinnedMeshRenderer* skin_ = nullptr;
};

TEST_F(MeshSkinningTest, BonesInTheirBindPoseLeaveTheMeshAsModelled) {
    auto v = skinned();
    for (std::size_t i = 0; i < v.size(); ++i) {
        expectNear(v[i].position, bind(i).position, "position");
        expectNear(v[i].normal, bind(i).normal, "normal");
    }
}

TEST_F(MeshSkinningTest, MovingABoneMovesTheVerticesItWeighsOnByTheirWeights) {
    struct Case {
        const char* what;
        std::function<void(MeshSkinningTest&)> pose;
        std::function<Vec3(Vec3 bindPosition, bool top)> expected;
    };
    const Case cases[] = {
        {"High lifted by 1: the top by 3/4 of it, the bottom not at all",
         [](MeshSkinningTest& t) {
             t.high_->setLocalPosition({0, 2.5f, -0.25f});
         },
         [](Vec3 p, bool top) {
             return top ? p + Vec3{0, 0.75f, 0} : p;
         }},
        {"Low squashed flat in y: the bottom drawn in to Low's height",
         [](MeshSkinningTest& t) {
             t.low_->setLocalScale({1, 0.01f, 1});
         },
         [](Vec3 p, bool top) {
             // Scaling happens about Low's origin at y = 0.5: a bottom vertex at y = 0 goes to 0.5
             // - 0.5 * 0.01 = 0.495. A top vertex takes a quarter of that movement and three
             // quarters of its bind height, since High stays put.
             return top ? Vec3{p.x, 0.75f * p.y + 0.25f * (0.5f + (p.y - 0.5f) * 0.01f), p.z}
                        : Vec3{p.x, 0.5f + (p.y - 0.5f) * 0.01f, p.z};
         }},
        {"the cube moved with its bones: nothing moves in the body's space",
         [](MeshSkinningTest& t) {
             t.cube_->setLocalPosition({-4, 2, 7});
         },
         [](Vec3 p, bool) { return p; }},
        {"High lost: its joint keeps the bind pose",
         [](MeshSkinningTest& t) {
             t.high_->destroyImmediate();
             t.low_->setLocalPosition({1, 0.5f, 0});
         },
         [](Vec3 p, bool top) {
             // Low moves by 1 in x. Bottom vertices follow it fully, while top ones move 0.25 * 1,
             // their other 0.75 being held by the lost joint's bind pose.
             return p + Vec3{top ? 0.25f : 1.0f, 0, 0};
         }},
    };
    for (const Case& c : cases) {
        place();
        c.pose(*this);
        auto v = skinned();
        for (std::size_t i = 0; i < v.size(); ++i)
            expectNear(v[i].position, c.expected(bind(i).position, top(i)), c.what);
    }
}

TEST_F(MeshSkinningTest, TurningABoneTurnsTheNormalsThatFollowIt) {
    low_->setLocalRotation(engine::Quat::euler(90, 0, 0));
    auto v = skinned();
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (top(i)) continue;
        // Low has no rotation in the bind pose, so its whole current rotation is what the normal
        // turns by.
        Vec3 turned = engine::Quat::euler(90, 0, 0) * bind(i).normal;
        expectNear(v[i].normal, turned, "a bottom vertex's normal turns with Low");
    }
}

TEST_F(MeshSkinningTest, AMissingBoneIsOneErrorNamingTheObjectAndTheJoint) {
    skin_->bones = {low_};
    // Two frames, so that an error repeated per frame would be counted twice below.
    rt_.frames(2);
    EXPECT_TRUE(
        capture_->contains("Cube/Body: SkinnedMeshRenderer: no bone for joint 1 (High) of "
                           "'models/Column.gltf#Column' (it keeps its bind pose)"))
        << "errors: " << capture_->lines().size();
    EXPECT_EQ(
        std::count_if(capture_->lines().begin(), capture_->lines().end(),
                      [](const engine::LogLine& l) { return l.text.find("no bone") != std::string::npos; }),
        1);
}

}  // namespace
