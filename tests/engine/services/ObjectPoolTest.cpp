/*
 * Checks a pool that lends out objects, takes them back and limits how many may rest. Its
 * callbacks create, wake, put to sleep and destroy scene objects, and the journal records the last
 * three in order, so the tests can tell which object went through which step. The pool is given no
 * log; its errors arrive in the log of the fixture's run.
 */
#include "engine/services/ObjectPool.h"

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"

using namespace engine;

namespace {

// A pool of scene objects as the game keeps one, with a journal of its callbacks.
struct ObjectPoolTest : ::testing::Test {
    Runtime rt;
    std::shared_ptr<CaptureLogSink> capture = std::make_shared<CaptureLogSink>();
    std::vector<std::string> journal;
    // Numbers the objects in order of creation, so a name such as T2 says which one it is.
    int made = 0;
    ObjectPoolTest() { rt.log().addSink(capture); }

    ObjectPool<SceneObject*>::Callbacks callbacks() {
        // The order is create, get, release, destroy, and the callbacks are told apart by position
        // alone.
        return {
            [this] { return rt.activeScene().createObject("T" + std::to_string(made++)); },
            [this](SceneObject*& o) {
                o->setActive(true);
                journal.push_back("get " + o->name());
            },
            [this](SceneObject*& o) {
                o->setActive(false);
                journal.push_back("release " + o->name());
            },
            [this](SceneObject*& o) {
                journal.push_back("destroy " + o->name());
                o->destroy();
            },
        };
    }
};

TEST_F(ObjectPoolTest, PreCreatesRestsAndReusesTheLastReleased) {
    ObjectPool<SceneObject*> pool(callbacks(), {.initialCapacity = 2, .maxSize = 10});
    EXPECT_EQ(pool.countInactive(), 2);
    // Objects made in advance pass through the release callback, so they rest switched off like
    // returned ones.
    EXPECT_EQ(journal, (std::vector<std::string>{"release T0", "release T1"}));
    SceneObject* a = pool.get();
    SceneObject* b = pool.get();
    SceneObject* c = pool.get();  // none rests: a new one
    // The last one to rest comes out first, so T1 leaves before T0.
    EXPECT_EQ(a->name(), "T1");
    EXPECT_EQ(b->name(), "T0");
    EXPECT_EQ(c->name(), "T2");
    EXPECT_TRUE(c->activeSelf());
    EXPECT_EQ(pool.countActive(), 3);
    pool.release(b);
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(pool.get(), b);
    EXPECT_EQ(pool.countAll(), 3);
}

TEST_F(ObjectPoolTest, ADoubleReleaseIsRefusedAndLogged) {
    ObjectPool<SceneObject*> pool(callbacks(), {.initialCapacity = 0, .maxSize = 5, .name = "throwables"});
    SceneObject* a = pool.get();
    EXPECT_TRUE(pool.release(a));
    journal.clear();
    EXPECT_FALSE(pool.release(a));
    EXPECT_TRUE(journal.empty());  // no callback ran
    EXPECT_EQ(pool.countInactive(), 1);
    ASSERT_EQ(capture->lines().size(), 1u);
    EXPECT_EQ(capture->lines()[0].level, LogLevel::Error);
    EXPECT_TRUE(capture->contains("throwables"));
    // get then hands it out once, not twice
    EXPECT_EQ(pool.get(), a);
    EXPECT_NE(pool.get(), a);
}

TEST_F(ObjectPoolTest, ReleasesPastTheLargestRestingCountAreDestroyed) {
    ObjectPool<SceneObject*> pool(callbacks(), {.initialCapacity = 5, .maxSize = 2});
    EXPECT_EQ(pool.countInactive(), 2);  // the initial capacity never exceeds the largest count
    // Elements in braces are evaluated left to right, so the order is T1, T0, T2, T3.
    std::vector<SceneObject*> out = {pool.get(), pool.get(), pool.get(), pool.get()};
    journal.clear();
    // The first two fill the resting places. T2 and T3 still run the release callback and are then
    // destroyed, and release returns true for them as well.
    for (SceneObject* o : out) EXPECT_TRUE(pool.release(o));
    EXPECT_EQ(journal, (std::vector<std::string>{"release T1", "release T0", "release T2", "destroy T2",
                                                 "release T3", "destroy T3"}));
    EXPECT_EQ(pool.countInactive(), 2);
    EXPECT_EQ(pool.countAll(), 2);
    // destroy takes effect only when a frame runs, so the scene roots are counted after one.
    rt.frame();  // deferred destroys happen
    EXPECT_EQ(rt.activeScene().roots().size(), 2u);
    pool.clear();
    EXPECT_EQ(pool.countAll(), 0);
}

TEST_F(ObjectPoolTest, NothingToCreateIsLoggedAndYieldsNull) {
    ObjectPool<SceneObject*> pool({[]() -> SceneObject* { return nullptr; }, {}, {}, {}},
                                  {.initialCapacity = 3});
    EXPECT_EQ(pool.countAll(), 0);
    EXPECT_EQ(pool.get(), nullptr);
    EXPECT_EQ(pool.countActive(), 0);
    // Three objects were asked for, yet construction logs once, not three times.
    EXPECT_EQ(capture->lines().size(), 2u);  // once at construction, once for get

    ObjectPool<int> ints({}, {.initialCapacity = 1});  // no create callback at all
    // With nothing to create from, get returns the value-initialised T, which is 0 for int and
    // null for a pointer.
    EXPECT_EQ(ints.get(), 0);
    EXPECT_EQ(ints.countAll(), 0);
}

}  // namespace
