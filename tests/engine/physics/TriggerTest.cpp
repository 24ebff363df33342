#include <functional>
#include <vector>

#include "PhysicsFixture.h"

using namespace engine;
using physicstest::PhysicsFixture;

namespace {

struct Contact {
    int step;
    std::string who, phase, other;
    bool operator==(const Contact&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Contact& c) {
    return os << "{" << c.step << " " << c.who << " " << c.phase << " " << c.other << "}";
}

// Writes every trigger callback of its object into a shared journal.
class ContactLog : public Component {
  public:
    std::vector<Contact>* journal = nullptr;
    const int* step = nullptr;
    std::function<void(ContactLog&, const std::string& phase, Collider& other)> hook;

    void note(const char* phase, Collider& other) {
        journal->push_back({*step, object().name(), phase, other.object().name()});
        if (hook) hook(*this, phase, other);  // may destroy this component: nothing after it
    }
    void onTriggerBegin(Collider& o) override { note("begin", o); }
    void onTriggerContinue(Collider& o) override { note("continue", o); }
    void onTriggerEnd(Collider& o) override { note("end", o); }
};

struct TriggerTest : PhysicsFixture {
    std::vector<Contact> journal;
    int stepIndex = 0;

    ContactLog* listen(SceneObject* o) {
        auto* l = o->addComponent<ContactLog>();
        l->journal = &journal;
        l->step = &stepIndex;
        return l;
    }
    // Moves `mover` to its place for each step, then runs that step.
    void run(SceneObject* mover, float startZ, float dz, int steps,
             const std::function<void(int)>& before = {}) {
        for (int k = 0; k < steps; ++k, ++stepIndex) {
            if (before) before(k);
            if (mover && !mover->destroyed()) mover->setPosition({0, 0, startZ + dz * static_cast<float>(k)});
            step();
        }
    }
};

// Overlap extents along z are the same for every shape pair: zone half 0.5, mover half 0.25.
// Starting at z = -2.1 in steps of 0.25, the mover overlaps at steps 6 to 11. The zone joined
// the world first, so it hears of each contact first.
std::vector<Contact> passThrough() {
    std::vector<Contact> out;
    for (int k = 6; k <= 12; ++k) {
        const char* phase = k == 6 ? "begin" : (k == 12 ? "end" : "continue");
        out.push_back({k, "Zone", phase, "Mover"});
        out.push_back({k, "Mover", phase, "Zone"});
    }
    return out;
}

TEST_F(TriggerTest, PassingThroughReportsBeginEachContinueAndEndToBothObjects) {
    struct Shapes {
        bool zoneSphere, moverSphere, moverTrigger;
    };
    for (Shapes s : {Shapes{false, false, false}, Shapes{false, true, false}, Shapes{true, true, false},
                     Shapes{true, false, true}}) {
        SCOPED_TRACE(::testing::Message() << "zone sphere " << s.zoneSphere << ", mover sphere "
                                          << s.moverSphere << ", mover trigger " << s.moverTrigger);
        journal.clear();
        stepIndex = 0;
        SceneObject* zone =
            s.zoneSphere ? sphere("Zone", {}, 0.5f, true) : box("Zone", {}, Vec3::one(), true);
        SceneObject* mover = s.moverSphere ? sphere("Mover", {0, 0, -2.1f}, 0.25f, s.moverTrigger)
                                           : box("Mover", {0, 0, -2.1f}, Vec3::one() * 0.5f, s.moverTrigger);
        listen(zone);
        listen(mover);
        run(mover, -2.1f, 0.25f, 16);
        EXPECT_EQ(journal, passThrough());
        EXPECT_EQ(world.triggerContactCount(), 0u);
        zone->destroyImmediate();
        mover->destroyImmediate();
    }
}

TEST_F(TriggerTest, SolidPairsReportNothingAndScaleGrowsTheVolume) {
    SceneObject* a = box("A", {});
    SceneObject* b = box("B", {0, 0, 0.9f});
    listen(a);
    listen(b);
    SceneObject* zone = box("Zone", {0, 5, 0}, Vec3::one() * 0.5f, true);
    SceneObject* probe = sphere("Probe", {0, 5, 0.45f}, 0.1f);
    listen(probe);
    step();
    EXPECT_TRUE(journal.empty());  // solids overlap but are no triggers; the probe is outside the small zone
    zone->setLocalScale({2, 2, 2});
    step();
    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(journal[0].phase, "begin");
    EXPECT_EQ(journal[0].who, "Probe");
}

TEST_F(TriggerTest, LeavingTheWorldEndsLiveContacts) {
    struct Case {
        const char* name;
        std::function<void(SceneObject* mover, SceneObject* zone)> act;
        bool moverHearsEnd, zoneHearsEnd;
    };
    const std::vector<Case> cases = {
        {"mover collider switched off",
         [](SceneObject* m, SceneObject*) { m->getComponent<Collider>()->setEnabled(false); }, true, true},
        {"zone collider switched off",
         [](SceneObject*, SceneObject* z) { z->getComponent<Collider>()->setEnabled(false); }, true, true},
        {"mover collider destroyed",
         [](SceneObject* m, SceneObject*) { m->getComponent<Collider>()->destroy(); }, true, true},
        {"mover deactivated", [](SceneObject* m, SceneObject*) { m->setActive(false); }, false, true},
        {"mover destroyed now", [](SceneObject* m, SceneObject*) { m->destroyImmediate(); }, false, true},
        {"mover destroyed at frame end", [](SceneObject* m, SceneObject*) { m->destroy(); }, false, true},
        {"zone parent deactivated", [](SceneObject*, SceneObject* z) { z->parent()->setActive(false); }, true,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        stepIndex = 0;
        SceneObject* holder = scene().createObject("Holder");
        SceneObject* zone = box("Zone", {}, Vec3::one(), true);
        zone->setParent(holder);
        SceneObject* mover = box("Mover", {}, Vec3::one() * 0.5f);
        listen(zone);
        listen(mover);
        step(2);  // begin, continue
        ASSERT_EQ(journal.size(), 4u);
        journal.clear();
        c.act(mover, zone);
        rt.frame(0.001f);  // no physics step: whatever ends here ends on leaving the world
        std::vector<Contact> expected;
        if (c.zoneHearsEnd) expected.push_back({0, "Zone", "end", "Mover"});
        if (c.moverHearsEnd) expected.push_back({0, "Mover", "end", "Zone"});
        auto sorted = journal;
        std::sort(sorted.begin(), sorted.end(), [](auto& x, auto& y) { return x.who > y.who; });
        EXPECT_EQ(sorted, expected);
        journal.clear();
        step(3);  // and nothing more, not even when the leftovers are stepped again
        EXPECT_TRUE(journal.empty());
        EXPECT_EQ(world.triggerContactCount(), 0u);
        holder->destroyImmediate();
        if (SceneObject* m = scene().findPath("Mover")) m->destroyImmediate();
    }
}

TEST_F(TriggerTest, SwitchingBackOnBeginsAgain) {
    SceneObject* zone = box("Zone", {}, Vec3::one(), true);
    SceneObject* mover = box("Mover", {}, Vec3::one() * 0.5f);
    listen(mover);
    step();
    zone->getComponent<Collider>()->setEnabled(false);
    step();
    zone->getComponent<Collider>()->setEnabled(true);
    step();
    std::vector<std::string> phases;
    for (auto& j : journal) phases.push_back(j.phase);
    EXPECT_EQ(phases, (std::vector<std::string>{"begin", "end", "begin"}));
}

TEST_F(TriggerTest, CallbacksMayDestroyWhatPendingContactsInvolve) {
    // Two movers enter one zone in the same step.
    struct Case {
        const char* name;
        bool zoneKillsItself;  // else the first mover kills the second
        std::vector<Contact> expected;
        std::size_t collidersLeft;
    };
    const std::vector<Case> cases = {
        // The zone's second listener and both movers never hear of the dead zone.
        {"zone destroys itself", true, {{0, "Zone", "begin", "M1"}}, 2},
        // The second mover's contact had not been reported to anyone yet: nothing is sent for it.
        {"first mover destroys the second",
         false,
         {{0, "Zone", "begin", "M1"}, {0, "Zone", "begin", "M1"}, {0, "M1", "begin", "Zone"}},
         2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        journal.clear();
        SceneObject* zone = box("Zone", {}, Vec3::one(), true);
        SceneObject* m1 = box("M1", {0, 0, 3}, Vec3::one() * 0.5f);
        SceneObject* m2 = box("M2", {0, 0, 3}, Vec3::one() * 0.5f);
        ContactLog* zoneLog = listen(zone);
        listen(zone);
        ContactLog* m1Log = listen(m1);
        listen(m2);
        auto killer = [](SceneObject* victim) {
            return [victim](ContactLog&, const std::string& phase, Collider&) {
                if (phase == "begin") victim->destroyImmediate();
            };
        };
        (c.zoneKillsItself ? zoneLog : m1Log)->hook = killer(c.zoneKillsItself ? zone : m2);
        step();
        m1->setPosition({});
        m2->setPosition({});
        step(3);
        journal.resize(std::min(journal.size(), c.expected.size()));  // later continues are fine
        EXPECT_EQ(journal, c.expected);
        EXPECT_EQ(world.colliderCount(), c.collidersLeft);
        for (const char* n : {"Zone", "M1", "M2"})
            if (SceneObject* o = scene().findPath(n)) o->destroyImmediate();
        EXPECT_EQ(world.triggerContactCount(), 0u);
    }
}

TEST_F(TriggerTest, ContactEndedByAnEarlierCallbackIsNotReportedToTheOtherSide) {
    // The zone's begin switches the mover's collider off: the zone hears begin then end, the
    // mover (which never heard begin) hears nothing.
    SceneObject* zone = box("Zone", {}, Vec3::one(), true);
    SceneObject* mover = box("Mover", {}, Vec3::one() * 0.5f);
    listen(zone)->hook = [&](ContactLog&, const std::string& phase, Collider& other) {
        if (phase == "begin") other.setEnabled(false);
    };
    listen(mover);
    step();
    EXPECT_EQ(journal, (std::vector<Contact>{{0, "Zone", "begin", "Mover"}, {0, "Zone", "end", "Mover"}}));
}

TEST_F(TriggerTest, ColliderWithoutAWorldLogsAndStaysOut) {
    Runtime bare;
    auto capture = std::make_shared<CaptureLogSink>();
    bare.log().addSink(capture);
    SceneObject* o = bare.activeScene().createObject("Lonely");
    o->addComponent<BoxCollider>();
    EXPECT_TRUE(capture->contains("Lonely: no PhysicsWorld service"));
    EXPECT_EQ(o->getComponent<BoxCollider>()->world(), nullptr);
}

}  // namespace
