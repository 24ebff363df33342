/*
 * Tests upgrade buttons from price to purchase to visibility. The fixture builds an upgrade panel
 * with one button for each entry in specs, and the buttons take their level and the player's money
 * from the store. A change made directly in the store is not seen until CheckAvailability() runs
 * or the money event is raised, so the tests write first and notify after. A click then goes the
 * other way, from the button back into the store.
 */
#include "engine/core/SceneObject.h"
#include "game/core/NumberFormat.h"
#include "game/ui/UpgradeButtonController.h"
#include "game/ui/UpgradePanel.h"
#include "tests/game/core/GameRig.h"

namespace {

using game::Panel;
using game::UpgradeButtonController;

// Makes a separate variable on each call, so changing one button's upgrade leaves the others
// alone. The maximum level keeps its default, which sets no limit.
std::shared_ptr<game::UpgradeVariable> upgrade(const std::string& name, std::vector<float> prices = {}) {
    auto u = std::make_shared<game::UpgradeVariable>();
    u->UpgradeName = name;
    u->InitialPrice = 100;
    u->increasePerLevel = 50;
    u->increaseOfIncrease = 10;
    u->valueIncreasePerLevel = 0.5f;
    u->upgradePrices = std::move(prices);
    return u;
}

struct Upgrades : gametest::GameRig {
    Upgrades() {
        extend = [this](engine::Scene& s, engine::SceneObject& canvas) {
            auto* panelObject = s.createObject("UpgradePanel", &canvas);
            auto* up = panelObject->addComponent<game::UpgradePanel>();
            up->enabledColor = engine::Color::white();
            up->disabledColor = engine::Color::black();
            // The flags combine as bits, and the cast is needed because joining plain integers
            // does not give the enum type.
            up->upgradePanelShownPanels = static_cast<Panel::SidePanels>(1 | 2 | 4 | 8);
            auto* holder = s.createObject("Buttons", panelObject);
            // Read when the level is built, not when the fixture is constructed, so a test can
            // still change specs before startLevel().
            for (auto& [name, flags, var] : specs) {
                auto* b = s.createObject(name, holder);
                b->addComponent<engine::Button>();
                auto* c = b->addComponent<UpgradeButtonController>();
                c->upgradeVar = var;
                c->upgradeButtonShownPanels = flags;
                c->buttonNameLabel = s.createObject("Name", b)->addComponent<engine::TextLabel>();
                c->buttonLevelText = s.createObject("Level", b)->addComponent<engine::TextLabel>();
                c->buttonPriceText = s.createObject("Price", b)->addComponent<engine::TextLabel>();
                c->buttonIcon = s.createObject("Icon", b)->addComponent<engine::Image>();
            }
            // A child without the controller, which the panel must leave out when it collects its
            // buttons.
            s.createObject("NotAButton", holder);
            canvas.getComponent<game::PanelManager>()->_panels.emplace_back(up);
        };
    }
    // Searches the whole scene by name and gives null when there is no such object.
    UpgradeButtonController* button(const std::string& name) {
        auto* o = rt.activeScene().findPath("//" + name);
        return o ? o->getComponent<UpgradeButtonController>() : nullptr;
    }
    // Reads the object's own flag, whatever its parents' state. The name must exist in the scene.
    bool shown(const std::string& name) { return rt.activeScene().findPath("//" + name)->activeSelf(); }
    void money(float m) {
        // Stored before the event is raised, because the buttons work out what is affordable when
        // they hear it.
        store->setFloat("TotalCurrency", m);
        game::GameController::OnTotalMoneyChanged.raise();
    }
    struct Spec {
        std::string name;
        Panel::SidePanels flags;
        std::shared_ptr<game::UpgradeVariable> var;
    };
    // Press prices by the step rule alone, Power has a list for its first two levels, and Late
    // belongs to the level completed panel instead of the start panel.
    std::vector<Spec> specs{{"Press", Panel::SidePanels::startPanel, upgrade("Press")},
                            {"Power", Panel::SidePanels::startPanel, upgrade("Power", {10, 20})},
                            {"Late", Panel::SidePanels::levelCompletedPanel, upgrade("Late")}};
};

TEST_F(Upgrades, PricesFollowTheListThenTheStepRule) {
    // The price needs only the variable, so a controller outside any scene will do.
    UpgradeButtonController c;
    c.upgradeVar = upgrade("X");
    // The step itself grows by 10 each level: 100, then +50 = 150, +60 = 210, +70 = 280.
    EXPECT_EQ(c.CalculateCurrentPrice(1), 100);
    EXPECT_EQ(c.CalculateCurrentPrice(2), 150);
    EXPECT_EQ(c.CalculateCurrentPrice(3), 210);
    EXPECT_EQ(c.CalculateCurrentPrice(4), 280);

    startLevel();
    money(1000);
    // Power takes 10 and 20 from its list, then at level 3 joins the step rule as if it had been
    // used from level 1: 210, not a step up from 20.
    struct Case {
        const char* name;
        int level;
        float price;
    } cases[] = {{"Press", 1, 100}, {"Press", 4, 280}, {"Power", 1, 10}, {"Power", 2, 20}, {"Power", 3, 210}};
    for (const Case& k : cases) {
        store->setInt(std::string(k.name) + "Level", k.level);
        button(k.name)->CheckAvailability();
        EXPECT_EQ(button(k.name)->currentUpgradePrice, k.price) << k.name << k.level;
        EXPECT_EQ(button(k.name)->buttonPriceText->text, game::NumberFormat::plain(k.price));
        EXPECT_EQ(button(k.name)->buttonLevelText->text, "LEVEL " + std::to_string(k.level));
    }
}

TEST_F(Upgrades, APurchaseTakesThePriceAndRaisesLevelAndAmount) {
    startLevel();
    money(250);
    auto* press = button("Press");
    EXPECT_EQ(press->buttonNameLabel->text, "Press");
    EXPECT_TRUE(press->button->interactable);
    int upgraded = 0;
    auto id = UpgradeButtonController::OnUpgraded.subscribe([&] { ++upgraded; });
    // Costs the level 1 price: 250 - 100 leaves 150, and the amount goes from 1 to 1 + 0.5.
    click(press->button);
    EXPECT_EQ(store->getFloat("TotalCurrency"), 150);
    EXPECT_EQ(store->getInt("PressLevel"), 2);
    EXPECT_EQ(store->getFloat("PressAmount"), 1.5f);  // not in the controller's list: read with default 1
    EXPECT_EQ(upgraded, 1);
    EXPECT_EQ(haptics->take().size(), 1u);
    // 150 is exactly the next price: still affordable; after it, 0 left.
    EXPECT_TRUE(press->button->interactable);
    // Takes the last 150 and reaches level 3, where the price of 210 is out of reach.
    click(press->button);
    EXPECT_EQ(store->getFloat("TotalCurrency"), 0);
    EXPECT_FALSE(press->button->interactable);
    EXPECT_EQ(press->buttonPriceText->color, engine::Color::black());
    EXPECT_FALSE(button("Power")->button->interactable);  // the other button turned with it
    click(press->button);                                 // not affordable: nothing is bought
    EXPECT_EQ(store->getInt("PressLevel"), 3);
    // The handler refers to a local counter, so it must not stay on the static event.
    UpgradeButtonController::OnUpgraded.unsubscribe(id);
}

TEST_F(Upgrades, PastTheLastLevelTheButtonReadsMax) {
    specs[0].var->UpgradeMaxLevel = 5;
    startLevel();
    // Far more than any price here, so a button that is off later is off because of its level.
    money(100000);
    store->setInt("PressLevel", 5);
    button("Press")->CheckAvailability();
    EXPECT_EQ(button("Press")->buttonLevelText->text, "LEVEL 5");
    EXPECT_TRUE(button("Press")->button->interactable);
    // The maximum is the last level that still sells: at 5 the button works, and only 6 is past
    // it.
    store->setInt("PressLevel", 6);
    button("Press")->CheckAvailability();
    auto* press = button("Press");
    EXPECT_EQ(press->buttonLevelText->text, "MAX");
    EXPECT_FALSE(press->button->interactable);
    EXPECT_FALSE(press->buttonPriceText->object().activeSelf());
    EXPECT_FALSE(press->buttonIcon->object().activeSelf());
    store->setInt("PowerLevel", 500);  // no limit: never MAX
    button("Power")->CheckAvailability();
    EXPECT_NE(button("Power")->buttonLevelText->text, "MAX");
}

TEST_F(Upgrades, ButtonsShowBesideTheMainPanelsTheirFlagsName) {
    startLevel();
    auto* up = panel<game::UpgradePanel>();
    // Three buttons from four children: NotAButton is not counted.
    EXPECT_EQ(up->upgradeButtons.size(), 3u);
    EXPECT_TRUE(up->object().activeSelf());
    EXPECT_TRUE(shown("Press"));
    EXPECT_FALSE(shown("Late"));
    during([this] { panel<game::StartPanel>()->startGameButton->onPointerDown.raise(); });
    EXPECT_TRUE(up->object().activeSelf());  // gameplay is among the panel's flags
    EXPECT_FALSE(shown("Press"));
    EXPECT_FALSE(shown("Late"));
    // Moves on to the level completed panel, the one Late is flagged for.
    gc()->LevelCompleted();
    EXPECT_TRUE(shown("Late"));
    EXPECT_FALSE(shown("Press"));
}

TEST_F(Upgrades, APanelFollowsOnlyTheMainPanelsItNames) {
    startLevel();
    auto* up = panel<game::UpgradePanel>();
    up->object().setActive(false);
    // Without this subscription nothing tells the panel that gameplay is shown, so it stays hidden
    // below. That shows the panel is brought up by the event and not by the manager itself.
    game::GamePlayPanel::OnGamePlayPanelShown.unsubscribe(up, &game::UpgradePanel::Show);
    game::PanelManager::ShowPanel<game::GamePlayPanel>(false, true);
    EXPECT_FALSE(up->object().activeSelf());
    // The flags are untouched by the unsubscribing; this asks only what the mask holds.
    EXPECT_TRUE(up->isSelected(Panel::SidePanels::gameOverPanel));
}

}  // namespace
