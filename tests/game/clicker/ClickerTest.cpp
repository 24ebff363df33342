/*
 * Plays the clicker through its controller and upgrade buttons and checks balls, money and the
 * saved board. Tests usually create balls, let the flights finish, act, and then step time to a
 * chosen point of an animation. GetBallMovementPos gives the slot a ball belongs to, while the
 * object's position shows where it is at that moment, so the two are checked apart. Balls are
 * looked up by level and index, and an index may name another ball after a merge or restart.
 */
#include "engine/presentation/Renderer.h"
#include "tests/game/clicker/ClickerRig.h"

namespace {

using clickertest::ClickerRig;
using Level = game::BallController::BallLevels;
using engine::Vec3;

void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

std::size_t count(const game::MergeClickerGameController& gc, Level level) {
    return gc.ballsInGame[static_cast<std::size_t>(level)].size();
}

using Clicker = ClickerRig;

TEST_F(Clicker, BoughtBallsFillTheSlotsFromTheLeftAndTheButtonClosesAtTen) {
    money(1000);
    float paid = 0;
    for (int i = 0; i < 10; ++i) {
        // The price is read before the click, since a purchase may change it.
        paid += addButton->currentUpgradePrice;
        ASSERT_TRUE(click(addButton)) << "ball " << i + 1;
    }
    expectNear(ballAt(Level::one, 0)->GetBallMovementPos(), {-2.0f, 0.5f, 0});
    expectNear(ballAt(Level::one, 9)->GetBallMovementPos(), {2.5f, 0.5f, 0});
    EXPECT_FLOAT_EQ(ballAt(Level::one, 9)->object().position().x, 2.5f);  // bouncing in place
    EXPECT_FLOAT_EQ(store.getFloat("TotalCurrency", 0), 1000 - paid);

    EXPECT_FALSE(gc()->CanAddBall());
    EXPECT_FALSE(addButton->button->interactable) << "ten balls close the button whatever the money";
    money(100000);
    EXPECT_FALSE(addButton->button->interactable);
    EXPECT_FALSE(gc()->CreateBall(Level::one, 0, 0, 0));
    EXPECT_TRUE(logged("every slot is taken"));
    EXPECT_EQ(count(*gc(), Level::one), 10u);
}

TEST_F(Clicker, AMergeFliesBothBallsToTheMeetingPointAndTheNewBallToTheSecondSlot) {
    ball(Level::one, 2);
    // The objects are taken before the merge, because the level list no longer holds them
    // afterwards and ballAt could not find them.
    engine::SceneObject* a = &ballAt(Level::one, 0)->object();
    engine::SceneObject* b = &ballAt(Level::one, 1)->object();
    ASSERT_TRUE(gc()->MergeBalls());
    EXPECT_EQ(count(*gc(), Level::one), 0u) << "both leave their list at once";
    seconds(0.25);
    // Halfway to the meeting point: x has gone from slot 0's -2 towards 0, and z from 0 towards
    // -3.
    EXPECT_NEAR(a->position().x, -1.0f, 0.05f);
    EXPECT_NEAR(b->position().z, -1.5f, 0.05f);
    seconds(0.3);
    ASSERT_EQ(count(*gc(), Level::two), 1u);
    game::BallController* merged = ballAt(Level::two, 0);
    EXPECT_EQ(merged->ballLevelText->text, "two");
    EXPECT_GT(merged->object().position().z, -3.0f) << "created at the meeting point, on its way";
    EXPECT_FALSE(merged->ballMovement.isActive()) << "no bounce during the flight";
    // The new ball takes the second slot, at -1.5, so the first one, at -2, is back on top of the
    // free slots.
    expectNear(gc()->availablePositions.back(), {-2.0f, 0.5f, 0});
    seconds(0.5);
    expectNear(merged->GetBallMovementPos(), {-1.5f, 0.5f, 0});
    EXPECT_FLOAT_EQ(merged->object().position().x, -1.5f);
    EXPECT_TRUE(merged->ballMovement.isActive());
    ball(Level::one);
    // The freed slot is the next to be filled.
    expectNear(ballAt(Level::one, 0)->GetBallMovementPos(), {-2.0f, 0.5f, 0});
}

// Merging the ones adds a third two. Had the twos gone first, two ones would be left and no twos.
TEST_F(Clicker, TheLowestPairMergesFirstAndFivesNeverMerge) {
    ball(Level::two, 2);
    ball(Level::one, 2);
    ASSERT_TRUE(gc()->MergeBalls());
    seconds(1.1);
    EXPECT_EQ(count(*gc(), Level::one), 0u);
    EXPECT_EQ(count(*gc(), Level::two), 3u);
}

TEST_F(Clicker, WithOnlyFivesNothingMergesAndTheRefusedMergeCostsNothing) {
    ball(Level::five, 2);
    // Far more than the merge upgrade's initial price of 20, so the button is closed for want of a
    // pair and not for want of money.
    money(1000);
    EXPECT_FALSE(gc()->CanMerge());
    EXPECT_FALSE(mergeButton->button->interactable);
    EXPECT_FALSE(gc()->MergeBalls());
    EXPECT_TRUE(logged("no level from one to four holds two balls"));
    EXPECT_EQ(count(*gc(), Level::five), 2u);

    // Even when asked directly, a refused merge takes no money and no level.
    mergeButton->button->interactable = true;
    mergeButton->Upgrade();
    EXPECT_FLOAT_EQ(store.getFloat("TotalCurrency", 0), 1000);
    // The fallback is 1 as well, so a level that was never stored passes too.
    EXPECT_EQ(store.getInt("MergeLevel", 1), 1);
}

TEST_F(Clicker, ATapSpeedsUpTheBouncingBallsForTwoSecondsAfterTheLastTap) {
    ball(Level::one);
    game::BallController* first = ballAt(Level::one, 0);
    gc()->OnScreenPressed();
    EXPECT_TRUE(first->fast());
    EXPECT_TRUE(logged("Screen Pressed"));
    seconds(1.5);
    gc()->OnScreenPressed();
    gc()->CreateBall(Level::one, 0, 0, 0);
    game::BallController* late = ballAt(Level::one, 1);
    // The first tap alone would have worn off 0.5 s into this wait, so the ball is still fast only
    // because the second tap started the two seconds again. The late ball has landed by now and
    // begun its bounce within the speed-up.
    seconds(1.9);
    EXPECT_TRUE(first->fast()) << "3.4 s after the first tap, 1.9 s after the second";
    EXPECT_FALSE(late->fast()) << "a loop that started during the speed-up runs at normal speed";
    seconds(0.2);
    EXPECT_FALSE(first->fast());
}

// Levels count from zero, so five is 4 and the value 5 is the first one past the end. One ball is
// given the levels in turn, which also shows that an earlier look is replaced.
TEST_F(Clicker, EachLevelShowsItsWordAndLookAndNoLevelPastFiveIsMade) {
    ball(Level::one);
    game::BallController* b = ballAt(Level::one, 0);
    const char* words[] = {"one", "two", "three", "four", "five"};
    for (int level = 0; level < 5; ++level) {
        ASSERT_TRUE(b->BallCreated({0, 0.5f, 0}, static_cast<Level>(level)));
        EXPECT_EQ(b->ballLevelText->text, words[level]);
        EXPECT_EQ(b->getComponent<engine::MeshRenderer>()->materials[0].color, b->ballMaterials[level].color);
    }
    EXPECT_FALSE(b->BallCreated({1, 0.5f, 0}, static_cast<Level>(5)));
    EXPECT_EQ(b->ballLevelText->text, "five") << "the refused level changes nothing";
    expectNear(b->GetBallMovementPos(), {0, 0.5f, 0});

    // A refused level must not use up a slot.
    const auto freeSlots = gc()->availablePositions.size();
    EXPECT_FALSE(gc()->CreateBall(static_cast<Level>(5), 0, 0, 0));
    EXPECT_TRUE(logged("no ball level 5"));
    EXPECT_EQ(gc()->availablePositions.size(), freeSlots);
}

// Four ones and a three become a two, two ones and a three after the first merge. The second merge
// is saved as already done although its balls are still flying, so the board holds three balls:
// two twos and a three.
TEST_F(Clicker, ARestartRebuildsTheSavedBoardAMergeInFlightIncluded) {
    ball(Level::one, 4);
    ball(Level::three);
    ASSERT_TRUE(gc()->MergeBalls());
    seconds(1.1);
    ASSERT_TRUE(gc()->MergeBalls());  // the next pair of ones, still flying at the restart
    const game::ClickerBoard before = gc()->board();
    ASSERT_EQ(before.balls.size(), 3u);

    restart();
    EXPECT_EQ(gc()->board(), before);
    EXPECT_EQ(count(*gc(), Level::two), 2u);
    game::BallController* kept = ballAt(Level::two, 1);
    EXPECT_TRUE(kept->ballMovement.isActive()) << "rebuilt balls bounce on their slots";
    EXPECT_EQ(kept->ballLevelText->text, "two");
    // The saved balls are ordered by level and the two twos come first, so entry 1 is the second
    // ball in the list of twos.
    expectNear(kept->GetBallMovementPos(), game::ClickerBoard::slotPosition(before.balls[1].slot));
    ball(Level::one);
    // The free slots act as a stack: the last one saved must be the first one filled after the
    // restart.
    EXPECT_EQ(game::ClickerBoard::slotAt(ballAt(Level::one, 0)->GetBallMovementPos()),
              before.freeSlots.back());
}

}  // namespace
