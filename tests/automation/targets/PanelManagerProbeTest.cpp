// The current panel as the scene's panel source shows it.
#include "automation/targets/PanelManagerProbe.h"

#include "ScriptFixture.h"
#include "automation/targets/TargetResolver.h"
#include "engine/ui/PanelSource.h"

namespace automationtest {

namespace {

class TestPanel : public engine::Component {};
class TestStartPanel : public TestPanel {};
class TestPanelManager : public engine::Component, public engine::PanelSource {
  public:
    engine::Handle<TestPanel> current;
    // Gives null while no panel is set, which the probe must report as no panel.
    const engine::Component* shownPanel() const override { return current.get(); }
};

}  // namespace

// The types are registered with their base classes before the probe is used, because isA goes by
// that registered chain: TestStartPanel also matches TestPanel. The same probe is asked before and
// after the manager appears, so it must look at the scene anew each time.
TEST_F(ScriptTest, ThePanelManagerProbeReadsTheCurrentPanelFromThePanelSource) {
    auto& r = engine::TypeRegistry::instance();
    r.add<TestPanel, engine::Component>("TestPanel");
    r.add<TestStartPanel, TestPanel>("TestStartPanel");
    r.add<TestPanelManager, engine::Component>("TestPanelManager");
    auto session = makeSession();
    engine::Scene& scene = session->runtime().activeScene();
    automation::TargetResolver targets(session->runtime());
    automation::PanelManagerProbe probe(targets);
    EXPECT_EQ(probe.currentPanelType(), std::nullopt);  // no manager yet

    auto* manager = scene.createObject("Panels")->addComponent<TestPanelManager>();
    EXPECT_EQ(probe.currentPanelType(), std::nullopt);  // a manager showing nothing
    manager->current = scene.createObject("Start")->addComponent<TestStartPanel>();
    EXPECT_EQ(probe.currentPanelType(), "TestStartPanel");
    EXPECT_TRUE(probe.isA("TestStartPanel"));
    EXPECT_TRUE(probe.isA("TestPanel"));  // derived types match
    EXPECT_FALSE(probe.isA("TestPanelManager"));
    // An unregistered name is simply no match, so a mistyped panel name gives false here.
    EXPECT_FALSE(probe.isA("NoSuchType"));
}

}  // namespace automationtest
