/*
 * Checks what the level completed panel shows after a win: the bar that fills towards the next
 * character, the level number and the balance. The bar is worked out from the stored Level and
 * CurrentCharacter when the panel opens, and an unlock is written back to the store at that
 * moment. Some tests write these keys and show the panel directly, others win a running level
 * through the controller, which also banks the level's money.
 */
#include "engine/core/SceneObject.h"
#include "tests/game/core/GameRig.h"

namespace {

struct UnlockBar : gametest::GameRig {
    // Relies on the nesting of the bar: the fill image is the slider's first child, and the label
    // is the fill's first child.
    engine::Image* fill() {
        return panel<game::LevelCompletedPanel>()->progressSlider->child(0)->getComponent<engine::Image>();
    }
    engine::TextLabel* label() {
        return panel<game::LevelCompletedPanel>()
            ->progressSlider->child(0)
            ->child(0)
            ->getComponent<engine::TextLabel>();
    }
    // Both keys are written before the panel opens, because opening it is what computes the bar
    // and may raise CurrentCharacter.
    void showWith(int level, int character) {
        store->setInt("Level", level);
        store->setInt("CurrentCharacter", character);
        game::PanelManager::ShowPanel<game::LevelCompletedPanel>(false, true);
    }
};

// A bar takes three levels and starts at ((level - 1) % 3) / 3. Level 9 gives 8 % 3 = 2, so it
// runs from 2/3 to full and raises the character from 2 to 3; level 4 begins again from empty.
// Percentages are cut, not rounded: 2/3 shows as %66.
TEST_F(UnlockBar, FillsInThirdsAndUnlocksEveryThirdLevel) {
    startLevel();
    struct Case {
        int level, before;
        float from, to;
        const char* text;
        int after;
    } cases[] = {
        {1, 0, 0, 1 / 3.f, "%33", 0}, {2, 0, 1 / 3.f, 2 / 3.f, "%66", 0}, {3, 0, 2 / 3.f, 1, "UNLOCKED", 1},
        {4, 1, 0, 1 / 3.f, "%33", 1}, {9, 2, 2 / 3.f, 1, "UNLOCKED", 3},
    };
    for (const Case& c : cases) {
        showWith(c.level, c.before);
        EXPECT_TRUE(panel<game::LevelCompletedPanel>()->progressSlider->activeSelf());
        // The bar starts one step lower; the fill's first 0.01 comes at once.
        EXPECT_NEAR(fill()->fillAmount(), c.from + 0.01f, 1e-5f) << c.level;
        // The picture follows the character number from before the unlock, even on the level that
        // raises it.
        EXPECT_EQ(fill()->picture, "hero" + std::to_string(c.before));
        EXPECT_EQ(label()->text, c.text) << c.level;
        // Checked before any time passes: the unlock is stored on opening and does not wait for
        // the bar to fill.
        EXPECT_EQ(store->getInt("CurrentCharacter"), c.after) << c.level;
        seconds(1.5);
        EXPECT_GE(fill()->fillAmount(), c.to - 1e-5f) << c.level;
        // The fill moves in steps of 0.01 and may end up to one step past its target; the rest is
        // rounding slack.
        EXPECT_LE(fill()->fillAmount(), c.to + 0.0101f) << c.level;
    }
    showWith(10, 3);  // every character unlocked
    EXPECT_FALSE(panel<game::LevelCompletedPanel>()->progressSlider->activeSelf());
    EXPECT_EQ(store->getInt("CurrentCharacter"), 3);
}

// Winning level 3 unlocks character 1. When the panel opens again it already counts level 4, so
// the bar restarts from empty towards a third, and the character must stay at 1.
TEST_F(UnlockBar, ReopeningAfterSettingsShowsTheNextLevelWithoutASecondUnlock) {
    startLevel();
    during([this] { panel<game::StartPanel>()->startGameButton->onPointerDown.raise(); });
    store->setInt("Level", 3);
    gc()->LevelCompleted();
    EXPECT_EQ(label()->text, "UNLOCKED");
    EXPECT_EQ(panel<game::LevelCompletedPanel>()->levelText->text, "Level 3");
    click(panel<game::LevelCompletedPanel>()->settingsButton);
    click(panel<game::SettingsPanel>()->closeButton);
    EXPECT_EQ(current(), "LevelCompletedPanel");
    EXPECT_EQ(panel<game::LevelCompletedPanel>()->levelText->text, "Level 4");
    EXPECT_EQ(label()->text, "%33");
    EXPECT_NEAR(fill()->fillAmount(), 0.01f, 1e-6f);
    EXPECT_EQ(fill()->picture, "hero1");
    EXPECT_EQ(store->getInt("CurrentCharacter"), 1);
}

// The shown balance is the banked one: the level's money once the level is won, the price taken
// off after a purchase on the panel.
TEST_F(UnlockBar, TheShownMoneyFollowsBankingAndPurchases) {
    startLevel();
    during([this] { panel<game::StartPanel>()->startGameButton->onPointerDown.raise(); });
    store->setFloat("TotalCurrency", 100);
    session->Value = 12;
    gc()->LevelCompleted();
    // Fetched once and read twice: the label has to change by itself when money is spent, without
    // the panel being reopened. 100 + 12 = 112, then 112 - 50 = 62.
    auto* shown = panel<game::LevelCompletedPanel>()->collectableText.get();
    EXPECT_EQ(shown->text, "112");
    gc()->SetCollectable(-50);  // what a purchase does
    EXPECT_EQ(shown->text, "62");
}

}  // namespace
