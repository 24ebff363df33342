/*
 * Checks which callbacks an Event calls, and in what order, when its subscribers change between or
 * during raises, or when the object behind one of them is destroyed.
 */
#include <gtest/gtest.h>

#include "TestComponents.h"
#include "engine/core/Event.h"

using namespace engine;

namespace {

struct Listener : Component {
    std::vector<int>* calls = nullptr;
    int id = 0;
    // Puts listener and value in one number: listener 1 given 5 records 105.
    void handle(int v) { calls->push_back(id * 100 + v); }
};

TEST(EventTest, SnapshotOrderDuplicatesAndSafeUnsubscribe) {
    Runtime rt;
    Event<int> ev;
    std::vector<int> calls;
    auto* a = rt.activeScene().createObject("A")->addComponent<Listener>();
    auto* b = rt.activeScene().createObject("B")->addComponent<Listener>();
    a->calls = b->calls = &calls;
    a->id = 1;
    b->id = 2;
    ev.unsubscribe(a, &Listener::handle);  // never subscribed: nothing happens
    ev.subscribe(a, &Listener::handle);
    ev.subscribe(a, &Listener::handle);  // twice: called twice
    Event<int>::Id late = 0;
    ev.subscribe([&](int) {
        // Changes during a raise apply from the next raise on.
        ev.unsubscribe(b, &Listener::handle);
        late = ev.subscribe([&](int v) { calls.push_back(900 + v); });
    });
    ev.subscribe(b, &Listener::handle);
    ev.raise(5);
    EXPECT_EQ(calls, (std::vector<int>{105, 105, 205}));
    calls.clear();
    ev.unsubscribe(late);
    ev.unsubscribe(a, &Listener::handle);
    ev.raise(1);
    // One unsubscribe removed one of a's two entries. The lambda subscribes a new 900 callback in
    // this raise, too late to be called in it.
    EXPECT_EQ(calls, (std::vector<int>{101}));
}

TEST(EventTest, SubscribersWhoseOwnerDiedAreSkippedAndDropped) {
    Runtime rt;
    Event<int> ev;
    std::vector<int> calls;
    auto* a = rt.activeScene().createObject("A")->addComponent<Listener>();
    a->calls = &calls;
    ev.subscribe(a, &Listener::handle);
    Handle<Listener> ha(a);
    ev.subscribe([&](int v) {
        calls.push_back(v);
        if (ha) ha->object().destroyImmediate();  // the owner dies while the event runs
    });
    ev.raise(3);
    ev.raise(4);
    // The first raise reaches both; the lambda then destroys the listener, so the second raise
    // reaches the lambda alone.
    EXPECT_EQ(calls, (std::vector<int>{3, 3, 4}));
    EXPECT_EQ(ev.subscriberCount(), 1u);
}

}  // namespace
