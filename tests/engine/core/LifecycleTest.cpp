/*
 * Records the lifecycle steps of components as "label:step" in a shared journal and compares it
 * with the expected order. Hooks on the recorder let a test act from inside a step, for example
 * destroy an object or load a scene during an update. The tests show that activation takes effect
 * at once, whereas destroy and scene loads requested within a frame wait for its end.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "TestComponents.h"

using namespace engine;
using enginetest::Recorder;

namespace {

struct LifecycleTest : ::testing::Test {
    std::vector<std::string> journal;  // outlives the runtime, whose teardown still records steps
    Runtime rt;
    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
    LifecycleTest() {
        enginetest::registerTestTypes();
        rt.log().addSink(capture);
    }
    // Label and journal are set before the component is attached, because on an active object
    // attaching runs create and enable at once, and these already write to the journal. A hook
    // assigned to the result therefore misses those two steps. The object takes ownership; the
    // returned pointer is borrowed.
    Recorder* add(SceneObject* o, std::string label) {
        auto r = std::make_unique<Recorder>();
        r->label = std::move(label);
        r->journal = &journal;
        return static_cast<Recorder*>(o->addComponent(std::move(r)));
    }
};

TEST_F(LifecycleTest, StepsRunInDocumentedOrder) {
    // Built before the scene goes live, like content: fields are set before onCreate.
    Scene scene(rt, "S", 0);
    SceneObject* o = scene.createObject("A");
    add(o, "a");
    EXPECT_TRUE(journal.empty());
    scene.goLive();
    rt.frame();
    rt.frame();
    o->setActive(false);
    o->setActive(true);
    o->destroy();
    EXPECT_EQ(journal.back(), "a:enable");  // deferred: nothing yet
    rt.frame();
    // The first frame gives first, update and late, the second just update and late. Toggling adds
    // disable and enable without a frame, and the third frame runs update and late before the
    // deferred destroy.
    std::vector<std::string> expected = {"a:create", "a:enable",  "a:first",   "a:update", "a:late",
                                         "a:update", "a:late",    "a:disable", "a:enable", "a:update",
                                         "a:late",   "a:disable", "a:destroy"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, ObjectsCreatedInsideCallbacksStartOnTheNextFrame) {
    SceneObject* o = rt.activeScene().createObject("A");
    add(o, "a")->hook = [&](Recorder&, const std::string& step) {
        // Limited to one frame, otherwise each update of a would create another B.
        if (step != "update" || rt.time().frameCount() != 1) return;
        add(rt.activeScene().createObject("B"), "b");
    };
    rt.frame();
    rt.frame();
    // b is created and enabled in the middle of a's update, but its first and update wait for the
    // second frame.
    std::vector<std::string> expected = {"a:create", "a:enable", "a:first", "a:update",
                                         "b:create", "b:enable", "a:late",  "b:first",
                                         "a:update", "b:update", "a:late",  "b:late"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndInactiveChildrenWaitForCreation) {
    SceneObject* p = rt.activeScene().createObject("P");
    SceneObject* c = rt.activeScene().createObject("C", p);
    c->setActive(false);
    add(c, "c");
    EXPECT_TRUE(journal.empty());  // never active: no creation
    c->setActive(true);
    p->setActive(false);
    // The parent's state counts for activeInHierarchy, while the child's own flag stays set.
    EXPECT_FALSE(c->activeInHierarchy());
    EXPECT_TRUE(c->activeSelf());
    std::vector<std::string> expected = {"c:create", "c:enable", "c:disable"};
    EXPECT_EQ(journal, expected);
}

TEST_F(LifecycleTest, DestroyInsideUpdateIsDeferredToTheEndOfTheFrame) {
    SceneObject* a = rt.activeScene().createObject("A");
    SceneObject* b = rt.activeScene().createObject("B");
    add(a, "a")->hook = [&](Recorder&, const std::string& step) {
        if (step == "update") b->destroy();
    };
    add(b, "b");
    Handle<SceneObject> hb(b);
    rt.frame();
    EXPECT_FALSE(hb);
    // b still updated and late-updated in the frame it was destroyed.
    std::vector<std::string> tail(journal.end() - 5, journal.end());
    std::vector<std::string> expected = {"b:update", "a:late", "b:late", "b:disable", "b:destroy"};
    EXPECT_EQ(tail, expected);
}

TEST_F(LifecycleTest, ExceptionInOneCallbackIsLoggedAndOthersRun) {
    SceneObject* o = rt.activeScene().createObject("Thrower");
    add(o, "a")->hook = [](Recorder&, const std::string& step) {
        if (step == "update") throw std::runtime_error("boom");
    };
    add(rt.activeScene().createObject("Other"), "b");
    rt.frame();
    EXPECT_TRUE(capture->contains("Exception in onUpdate of Recorder on Thrower: boom"));
    // The exception ends a's update alone: b's update and even a's own late step still run in the
    // same frame.
    EXPECT_NE(std::find(journal.begin(), journal.end(), "b:update"), journal.end());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "a:late"), journal.end());
}

TEST_F(LifecycleTest, HandlesReadAbsentAfterDestroyAndAfterSceneLoad) {
    struct Source : SceneSource {
        bool populate(Scene& s, std::string&) override {
            s.createObject("Thing");
            return true;
        }
    };
    rt.setBuildList({"One", "Two"});
    rt.setSceneSource(std::make_shared<Source>());
    ASSERT_TRUE(rt.loadScene("One"));
    SceneObject* thing = rt.activeScene().findPath("Thing");
    ASSERT_NE(thing, nullptr);
    SceneObject* keeper = rt.activeScene().createObject("Keeper");
    Recorder* kept = add(keeper, "k");
    rt.keepAcrossLoads(*keeper);
    Handle<SceneObject> h(thing);
    Handle<Recorder> hk(kept);
    ASSERT_TRUE(rt.loadScene(1));
    // The new scene has its own Thing, yet the handle reads as empty, since it tracks the object
    // and not the name.
    EXPECT_FALSE(h);
    EXPECT_TRUE(hk);
    EXPECT_EQ(rt.activeScene().name(), "Two");
    EXPECT_NE(rt.activeScene().findPath("Thing"), nullptr);
    EXPECT_FALSE(rt.loadScene("Missing"));
    EXPECT_TRUE(capture->contains("Scene 'Missing' is not in the build list"));

    Handle<Recorder> comp(add(rt.activeScene().createObject("X"), "x"));
    // Component destruction is deferred like that of objects, so the handle stays valid until the
    // frame ends.
    comp->destroy();
    EXPECT_TRUE(comp);
    rt.frame();
    EXPECT_FALSE(comp);
}

TEST_F(LifecycleTest, LoadRequestedDuringAFrameHappensAtItsEnd) {
    struct Source : SceneSource {
        bool populate(Scene&, std::string&) override { return true; }
    };
    rt.setBuildList({"One", "Two"});
    rt.setSceneSource(std::make_shared<Source>());
    rt.loadScene("One");
    add(rt.activeScene().createObject("A"), "a")->hook = [&](Recorder&, const std::string& step) {
        if (step == "update") rt.loadScene("Two");
    };
    rt.frame();
    EXPECT_EQ(rt.activeScene().name(), "Two");
    // The old scene finishes its frame, late step included, before it is torn down.
    std::vector<std::string> tail(journal.end() - 3, journal.end());
    std::vector<std::string> expected = {"a:late", "a:disable", "a:destroy"};
    EXPECT_EQ(tail, expected);
}

TEST_F(LifecycleTest, PhysicsStepsFollowScaledTime) {
    struct Stepper : Component {
        int steps = 0;
        void onPhysicsStep() override { ++steps; }
    };
    auto* s = rt.activeScene().createObject("S")->addComponent<Stepper>();
    rt.frame();  // first frame only starts it
    for (int i = 0; i < 60; ++i) rt.frame(1.0f / 60.0f);
    // Sixty frames of 1/60 second make one second, and 50 steps in it mean one per 0.02 seconds.
    // At a time scale of 0 no scaled time builds up, so the count stands still.
    EXPECT_EQ(s->steps, 50);
    rt.time().setTimeScale(0);
    rt.frames(30);
    EXPECT_EQ(s->steps, 50);
}

}  // namespace

namespace {

TEST_F(LifecycleTest, CallbacksThatDestroyTheirOwnObjectOrComponentDoNotCrash) {
    // Deactivation whose onDisable destroys the very object; destroy steps that destroy again.
    SceneObject* a = rt.activeScene().createObject("A");
    // The hook destroys the object while setActive(false) is still at work on it, with a second
    // component attached, so that call must cope with losing its object. The pointer a must not be
    // used afterwards.
    add(a, "a")->hook = [](Recorder& r, const std::string& step) {
        if (step == "disable") r.object().destroyImmediate();
    };
    add(a, "a2");
    a->setActive(false);
    EXPECT_TRUE(rt.activeScene().roots().empty());

    SceneObject* b = rt.activeScene().createObject("B");
    SceneObject* child = rt.activeScene().createObject("C", b);
    add(child, "c")->hook = [&](Recorder& r, const std::string& step) {
        if (step == "destroy") {
            // Both calls repeat a destruction that is already under way and must not start it
            // again.
            r.destroyImmediate();
            b->destroyImmediate();
        }
    };
    b->destroyImmediate();
    EXPECT_TRUE(rt.activeScene().roots().empty());
    EXPECT_NE(std::find(journal.begin(), journal.end(), "c:destroy"), journal.end());
}

}  // namespace
