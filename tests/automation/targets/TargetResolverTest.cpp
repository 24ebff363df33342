/*
 * Resolves target texts against a real loaded scene and checks the result, or the error text, for
 * each form the resolver accepts. A fresh session is built and "Level 1" loaded before each test,
 * so the tables rely on that scene's objects, their order and their components. The checks go
 * through one helper that turns a resolved target into a string, which lets successes and failures
 * share the same kind of table.
 */
#include "automation/targets/TargetResolver.h"

#include "ScriptFixture.h"

namespace automationtest {

class TargetResolverTest : public ScriptTest {
  protected:
    void SetUp() override {
        ScriptTest::SetUp();
        session = makeSession();
        std::string error;
        ASSERT_TRUE(session->runtime().loadScene("Level 1"));
    }
    // Folds both outcomes into one string: a failed target gives "error: " and its text, a
    // resolved one the object's path, plus ":" and the component's type name when a component was
    // found. "Player" therefore stays "Player", while "@Probe" becomes "Player:Probe".
    std::string describe(const std::string& text) {
        automation::TargetResolver r(session->runtime());
        automation::Target t = r.resolve(text);
        if (!t) return "error: " + t.error;
        return t.object->path() + (t.component ? ":" + t.component->typeName() : "");
    }
    std::unique_ptr<game::GameSession> session;
};

TEST_F(TargetResolverTest, EveryFormNamesItsObjectOrComponent) {
    struct Case {
        const char* target;
        const char* expected;
    } cases[] = {
        {"Player", "Player"},
        {"Enemy/Eye", "Enemy/Eye"},
        {"Enemy/#1", "Enemy/Hidden"},  // child numbers reach inactive children
        {"//Hidden", "Enemy/Hidden"},
        {"@Probe", "Player:Probe"},  // the first in depth-first order
        {"@FancyProbe", "Enemy:FancyProbe"},
        {"Enemy:Probe", "Enemy:FancyProbe"},  // derived types match
        {"@Probe.target", "Enemy/Hidden"},
        {"@Probe.partner", "Enemy:FancyProbe"},
        {"//Enemy:FancyProbe", "Enemy:FancyProbe"},
        {"@Probe#1", "Enemy:FancyProbe"},  // the k-th object holding one, from 0
        {"@Probe#0.partner", "Enemy:FancyProbe"},
    };
    for (auto& c : cases) EXPECT_EQ(describe(c.target), c.expected) << c.target;
}

TEST_F(TargetResolverTest, FailuresSayWhatIsMissing) {
    // Messages are compared whole, so any rewording in the resolver has to be repeated here.
    // "@Probe#2" fails because numbering starts at 0 and the two holders are #0 and #1.
    struct Case {
        const char* target;
        const char* expected;
    } cases[] = {
        {"", "error: empty target"},
        {"Nobody", "error: no object at 'Nobody'"},
        {"Enemy/#7", "error: no object at 'Enemy/#7'"},
        {"@Nope", "error: unknown type 'Nope'"},
        {"Player:FancyProbe", "error: 'Player' has no FancyProbe component"},
        {"Ghost:Probe", "error: no object at 'Ghost'"},
        {"@Probe.speed", "error: field 'speed' of Probe on Player is a number, not a reference"},
        {"@Probe.nothing", "error: Probe on Player has no field 'nothing'"},
        {"@FancyProbe.target", "error: field 'target' of FancyProbe on Enemy refers to nothing"},
        {"@Probe#2", "error: no Probe #2: the scene holds 2"},
        {"@Probe#x", "error: '#x' after @Probe must be a whole number of at least 0"},
        {"@Probe#", "error: '#' after @Probe must be a whole number of at least 0"},
    };
    for (auto& c : cases) EXPECT_EQ(describe(c.target), c.expected) << c.target;
}

TEST_F(TargetResolverTest, KeptObjectsAreFoundAfterTheActiveScene) {
    auto& rt = session->runtime();
    auto* keeper = rt.activeScene().createObject("Keeper");
    // Must come before the load below, which would otherwise destroy the object with the rest of
    // "Level 1".
    rt.keepAcrossLoads(*keeper);
    ASSERT_TRUE(rt.loadScene("Loader"));
    EXPECT_EQ(describe("Keeper"), "Keeper");
    EXPECT_EQ(describe("Canvas/StartPanel/#1"), "Canvas/StartPanel/Play");
}

}  // namespace automationtest
