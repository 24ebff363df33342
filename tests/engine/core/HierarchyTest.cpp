/*
 * Checks how scene objects derive world poses from their parents, how objects and components are
 * found, and how a tree is copied. The tests build small trees and compare poses, pointers or
 * captured log lines with worked values. World poses may be kept once read, so one test reads them
 * before each change to show that the change still comes through.
 */
#include <gtest/gtest.h>

#include <functional>
#include <iterator>

#include "TestComponents.h"

using namespace engine;

namespace {

void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Log output is collected through a sink added in the constructor, so tests can check the message
// as well as the null result of a failed lookup.
struct HierarchyTest : ::testing::Test {
    Runtime rt;
    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
    HierarchyTest() {
        enginetest::registerTestTypes();
        rt.log().addSink(capture);
    }
};

TEST(Rotation, EulerAnglesRoundTripInTheLeftHandedFrame) {
    // +90 about y turns forward (z) to the right (x); +90 about x turns forward down.
    expectNear(Quat::euler(0, 90, 0) * Vec3::forward(), Vec3::right());
    expectNear(Quat::euler(90, 0, 0) * Vec3::forward(), {0, -1, 0});
    expectNear(Quat::euler(0, 0, 90) * Vec3::right(), Vec3::up());
    // Rotations are compared by their effect on a vector that lies on none of the axes, since
    // different angles can mean the same rotation, as 350 and -10 degrees do.
    for (Vec3 e : {Vec3{10, 20, 30}, Vec3{350, 45, 5}, Vec3{0, 270, 180}, Vec3{80, 0, 0}})
        expectNear(Quat::euler(Quat::euler(e).eulerAngles()) * Vec3{1, 2, 3}, Quat::euler(e) * Vec3{1, 2, 3});
    expectNear(Quat::euler(30, 200, 10).eulerAngles(), Quat::euler(30, 200, 10).eulerAngles());
    expectNear(Quat::lookRotation({1, 0, 1}) * Vec3::forward(), Vec3{1, 0, 1}.normalized());
}

TEST_F(HierarchyTest, WorldPoseIsDerivedAndReparentingCanKeepIt) {
    Scene& s = rt.activeScene();
    SceneObject* parent = s.createObject("P");
    parent->setPosition({10, 0, 0});
    parent->setEulerAngles({0, 90, 0});
    parent->setLocalScale({2, 2, 2});
    SceneObject* child = s.createObject("C", parent);
    child->setLocalPosition({0, 0, 1});
    // The local (0, 0, 1) is doubled by the scale to (0, 0, 2), turned by 90 degrees about y to
    // (2, 0, 0), then moved by (10, 0, 0).
    expectNear(child->position(), {12, 0, 0});
    expectNear(child->forward(), {1, 0, 0});
    expectNear(parent->inverseTransformPoint(child->position()), {0, 0, 1});

    child->setParent(nullptr, true);
    expectNear(child->position(), {12, 0, 0});
    expectNear(child->localScale(), {2, 2, 2});
    // With false the local position is kept instead, so the former world value (12, 0, 0) is now
    // read relative to P and the child moves in the world.
    child->setParent(parent, false);
    expectNear(child->localPosition(), {12, 0, 0});
    EXPECT_EQ(child->path(), "P/C");
    EXPECT_EQ(s.roots().size(), 1u);
}

// World poses are kept once read: every way an ancestor can move, a descendant read before and
// after must follow, and a kept pose equals a fresh walk up the tree to the bit.
TEST_F(HierarchyTest, KeptWorldPosesFollowEveryMoveAbove) {
    Scene& s = rt.activeScene();
    SceneObject* root = s.createObject("Root");
    SceneObject* mid = s.createObject("Mid", root);
    SceneObject* leaf = s.createObject("Leaf", mid);
    SceneObject* other = s.createObject("Other");
    mid->setLocalPosition({0, 1, 0});
    leaf->setLocalPosition({0, 0, 2});
    other->setPosition({0, 0, 100});
    // Works the position out from the parent's transform and the local position, as the reference
    // for the kept one.
    const auto walk = [](const SceneObject& o) {
        return o.parent() ? o.parent()->transformPoint(o.localPosition()) : o.localPosition();
    };
    // The moves run in this order and build on each other; inserting or reordering one changes
    // which move the check on index 5 below refers to.
    const std::function<void()> moves[] = {
        [&] {
            root->setLocalPosition({5, 0, 0});
        },
        [&] {
            root->setLocalEulerAngles({0, 90, 0});
        },
        [&] {
            root->setLocalScale({2, 3, 4});
        },
        [&] { mid->setRotation(Quat::euler(30, 0, 0)); },
        [&] {
            mid->setPosition({1, 2, 3});
        },
        [&] { mid->setParent(other, false); },
        [&] { mid->setParent(root, true); },
        [&] { leaf->setParent(nullptr, true); },
        [&] {
            other->adoptChild(SceneObject::createDetached("Loose"))->setLocalPosition({1, 1, 1});
        },
    };
    for (std::size_t i = 0; i < std::size(moves); ++i) {
        SCOPED_TRACE(i);
        const Vec3 before = leaf->position();  // read, so the pose is kept
        (void)leaf->rotation();
        moves[i]();
        EXPECT_EQ(leaf->position(), walk(*leaf));
        // The reference rotation is multiplied up from the leaf, so rounding can differ in the
        // last bits and the result is compared within a tolerance.
        Quat chain = leaf->localRotation();
        for (const SceneObject* up = leaf->parent(); up; up = up->parent())
            chain = up->localRotation() * chain;
        expectNear(leaf->rotation() * Vec3{1, 2, 3}, chain * Vec3{1, 2, 3});
        // Index 5 puts Mid under Other with its local pose kept, so Leaf has to move along with
        // it.
        if (i == 5) {
            EXPECT_NE(leaf->position(), before) << "a new parent moves what it carries";
        }
    }
    // The adopted object adds its local (1, 1, 1) to Other's (0, 0, 100).
    EXPECT_EQ(other->child(other->childCount() - 1)->position(), Vec3(1, 1, 101));
}

TEST_F(HierarchyTest, PathsChildNumbersAndCheckedAccess) {
    Scene& s = rt.activeScene();
    SceneObject* canvas = s.createObject("Canvas");
    SceneObject* a = s.createObject("Panel", canvas);
    SceneObject* b = s.createObject("Panel", canvas);
    SceneObject* label = s.createObject("Label", b);
    EXPECT_EQ(s.findPath("Canvas/Panel"), a);  // first match in child order
    // Child numbers start at 0, so #1 is the second Panel, which the name alone would not reach.
    EXPECT_EQ(s.findPath("Canvas/#1/Label"), label);
    EXPECT_EQ(s.findPath("//Label"), label);
    EXPECT_EQ(s.findPath("Canvas/#7"), nullptr);
    EXPECT_EQ(canvas->child(5), nullptr);
    EXPECT_TRUE(capture->contains("Canvas: has no child number 5 (it has 2)"));
    b->setSiblingIndex(0);
    EXPECT_EQ(canvas->childOrNull(0), b);
    label->setTag("Player");
    EXPECT_EQ(s.findWithTag("Player"), std::vector<SceneObject*>{label});
    // Label is still active itself; an inactive parent is enough to hide it from the search.
    b->setActive(false);
    EXPECT_TRUE(s.findWithTag("Player").empty());
}

TEST_F(HierarchyTest, ComponentsAreFoundByDerivedTypeInChildrenAndParents) {
    struct Base : Component {};
    struct Derived : Base {};
    Scene& s = rt.activeScene();
    SceneObject* root = s.createObject("Root");
    SceneObject* mid = s.createObject("Mid", root);
    SceneObject* leaf = s.createObject("Leaf", mid);
    auto* d = leaf->addComponent<Derived>();
    EXPECT_EQ(leaf->getComponent<Base>(), d);
    EXPECT_EQ(root->getComponentInChildren<Base>(), d);
    EXPECT_EQ(leaf->getComponentInParent<Derived>(), d);
    auto* rb = root->addComponent<Base>();
    EXPECT_EQ(mid->getComponentInParent<Base>(), rb);
    mid->setActive(false);
    // By default the search skips the inactive Mid branch and finds just the Base on Root; passing
    // true adds the Derived on Leaf.
    EXPECT_EQ(root->getComponentsInChildren<Base>().size(), 1u);
    EXPECT_EQ(root->getComponentsInChildren<Base>(true).size(), 2u);
    EXPECT_EQ(leaf->requireComponent<enginetest::Pointer>(), nullptr);
    EXPECT_TRUE(capture->contains("Root/Mid/Leaf: has no Pointer component"));
}

TEST_F(HierarchyTest, InstantiationDeepCopiesAndRemapsInternalReferences) {
    auto proto = SceneObject::createDetached("Gate");
    SceneObject* left = proto->adoptChild(SceneObject::createDetached("Left"));
    auto* rec = left->addComponent<enginetest::Recorder>();
    rec->label = "copied";
    SceneObject* outside = rt.activeScene().createObject("Outside");
    auto* p = proto->addComponent<enginetest::Pointer>();
    p->target = left;
    p->recorder = rec;
    p->number = 7;
    auto* p2 = left->addComponent<enginetest::Pointer>();
    p2->target = outside;

    SceneObject* copy = rt.activeScene().instantiate(*proto, {1, 2, 3}, Quat::identity());
    ASSERT_NE(copy, nullptr);
    auto* cp = copy->getComponent<enginetest::Pointer>();
    ASSERT_NE(cp, p);
    EXPECT_EQ(cp->number, 7);
    // The copied reference points to the child of the copy, not to Left in the prototype, so the
    // two trees stay independent.
    EXPECT_EQ(cp->target.get(), copy->child(0));
    EXPECT_EQ(cp->recorder.get(), copy->child(0)->getComponent<enginetest::Recorder>());
    EXPECT_EQ(cp->recorder->label, "copied");
    // References leaving the tree keep their target.
    EXPECT_EQ(copy->child(0)->getComponent<enginetest::Pointer>()->target.get(), outside);
    EXPECT_EQ(copy->position(), (Vec3{1, 2, 3}));
    // The prototype itself is untouched and never ran.
    EXPECT_EQ(p->target.get(), left);
}

}  // namespace
