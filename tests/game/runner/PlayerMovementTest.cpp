// Steering, knockback and the mini-game hand-over of the runner player.
#include "engine/core/Scene.h"
#include "game/minigames/CookieController.h"
#include "game/minigames/ObstacleController.h"
#include "tests/game/runner/RunnerRig.h"

namespace runnertest {
namespace {

using Movement = RunnerRig;

// Needs no steps of its own, because the rig's constructor has already run the frames that find
// the follower and start it at the rig's speed of 6.
TEST_F(Movement, TheFirstFrameStartsTheFollowerAtThePlayerSpeed) {
    EXPECT_TRUE(player->isGameStarted);
    EXPECT_EQ(player->follower.get(), follower);
    EXPECT_FLOAT_EQ(follower->followSpeed, 6);
}

TEST_F(Movement, TouchDownDoesNotMoveThenTravelMovesAHundredthPerPixel) {
    rt.input().queuePointerDown({500, 300});
    rt.frame();
    EXPECT_FLOAT_EQ(player->object().localPosition().x, 0);
    // 50 pixels to the right make 0.5 units, and the 20 pixels back after that leave 0.3.
    rt.input().queuePointerMove({550, 300});
    rt.frame();
    EXPECT_FLOAT_EQ(player->object().localPosition().x, 0.5f);
    rt.input().queuePointerMove({530, 300});
    rt.frame();
    EXPECT_FLOAT_EQ(player->object().localPosition().x, 0.3f);
    // Lifting the finger leaves the player where it is, and a new touch starts from its own point.
    rt.input().queuePointerUp();
    rt.frame();
    // This touch lands 430 pixels left of the last one. If the old start point were kept, the
    // player would jump by 4.3 units.
    rt.input().queuePointerDown({100, 300});
    rt.frame();
    EXPECT_FLOAT_EQ(player->object().localPosition().x, 0.3f);
}

TEST_F(Movement, ALongDragStopsExactlyAtThePlatformLimits) {
    rt.input().queuePointerDown({100, 300});
    rt.frame();
    // Nine moves of 100 pixels ask for nine units in all, far past the limit of 2. The single move
    // back asks for twenty, so clamping is tested for small steps and for one big one.
    for (int x = 200; x <= 1000; x += 100) {
        rt.input().queuePointerMove({static_cast<float>(x), 300});
        rt.frame();
    }
    EXPECT_FLOAT_EQ(player->object().localPosition().x, 2);
    rt.input().queuePointerMove({-1000, 300});
    rt.frame();
    EXPECT_FLOAT_EQ(player->object().localPosition().x, -2);
    EXPECT_FLOAT_EQ(player->object().localPosition().y, 0);
}

TEST_F(Movement, NoMovementWhileTheGameplayPanelIsHidden) {
    // Takes back what the rig's constructor switched on. The 200 pixel drag below would otherwise
    // move the player by 2 units.
    player->UnsetGameplayPanelVariable();
    rt.input().queuePointerDown({100, 300});
    rt.frame();
    rt.input().queuePointerMove({300, 300});
    rt.frame();
    EXPECT_FLOAT_EQ(player->object().localPosition().x, 0);
}

TEST_F(Movement, KnockbackSlidesBackAlongThePathAndRestartsTheRun) {
    // Stops the follower so that the slide alone moves it. The run has to be restarted by the
    // knockback itself.
    follower->followSpeed = 0;
    follower->setPositionPercentageSilently(0.5f);
    player->KnockbackPlayer(1.3f, 1, true);
    seconds(1.1);
    // The path is 100 units long, so a force of 1.3 takes 0.013 off 0.5. The remaining 0.1 s at
    // speed 6 adds 0.006, giving 0.493. The tolerance equals 0.2 units, or about 0.03 s of
    // running.
    EXPECT_NEAR(follower->positionPercentage, 0.487f + 6 * 0.1f / 100, 2e-3f);  // back 1.3 %, then running
    EXPECT_FLOAT_EQ(follower->followSpeed, 6);
    EXPECT_TRUE(logged("Knockback done."));
    EXPECT_FALSE(logged("Too much force for knockback. Setting it to 25f."));
}

TEST_F(Movement, KnockbackNeverGoesBehindTheStartAndCapsItsForce) {
    struct {
        float force, from, to;
        bool capped;
    } cases[] = {{1.3f, 0.01f, 0, false}, {30, 0.6f, 0.35f, true}, {25, 0.6f, 0.35f, true}};
    for (auto& c : cases) {
        // A message from the previous case would otherwise still be found and spoil the check on
        // the cap.
        logs->clear();
        follower->followSpeed = 0;
        playerSpeed->Value = 0;  // so the restart after it does not move the follower on
        follower->setPositionPercentageSilently(c.from);
        player->KnockbackPlayer(c.force, 1, true);
        seconds(1.1);
        EXPECT_NEAR(follower->positionPercentage, c.to, 1e-5f) << c.force;
        EXPECT_EQ(logged("Too much force for knockback. Setting it to 25f."), c.capped) << c.force;
    }
}

TEST_F(Movement, AnOrdinaryObstacleStopsKnocksBackAndLosesOneHitPoint) {
    follower->setPositionPercentageSilently(0.5f);
    engine::SceneObject* o = tagged("Wall", "Obstacle");
    auto* obstacle = o->addComponent<game::ObstacleController>();
    obstacle->currentHealth = 3;
    touch(*o);
    // Contact clears the tag, stops the follower and takes the hit point at once. The run resumes
    // only after the slide, as the later checks show.
    EXPECT_EQ(o->tag(), "Untagged");
    EXPECT_FLOAT_EQ(follower->followSpeed, 0);
    EXPECT_FLOAT_EQ(obstacle->currentHealth, 2);
    seconds(1.1);
    EXPECT_TRUE(logged("Knockback done."));
    EXPECT_FLOAT_EQ(follower->followSpeed, 6);
}

TEST_F(Movement, TheMiniGameRunnerTakesOverAndHandsTheRunBack) {
    engine::SceneObject* miniGame = scene().createObject("MiniGame");
    engine::SceneObject* hidden = scene().createObject("Wall", miniGame);
    // The entry is a sibling of "Wall" under the mini-game and the parent of the runner. The
    // hand-over hides the wall but must keep the runner, which moves to the track.
    engine::SceneObject* entry = tagged("Entry", "MiniGame");
    entry->setParent(miniGame, false);
    engine::SceneObject* runner = scene().createObject("Runner", entry);
    auto* runnerPlayer = runner->addComponent<game::PlayerController>();
    runnerPlayer->playerSpeed = std::make_shared<game::FloatVariable>();
    runnerPlayer->playerSpeed->Value = 3;
    runnerPlayer->platformLimits = limits;
    // The runner and its cookie controller start disabled, so finding them enabled later shows
    // that the touch did it.
    runnerPlayer->setEnabled(false);
    auto* cookie = runner->addComponent<game::CookieController>();
    cookie->setEnabled(false);
    int miniGameCams = 0;
    auto id = game::PlayerController::OnMiniGameCameraChange.subscribe([&] { ++miniGameCams; });
    rt.frame();

    // An arbitrary value that can be recognised on the runner afterwards, proving that the drag's
    // start point is handed over and a finger already down keeps steering smoothly.
    player->mouseStartPos = 420;
    touch(*entry);
    // The listener captures a local counter, so it has to be removed before the test returns.
    game::PlayerController::OnMiniGameCameraChange.unsubscribe(id);
    EXPECT_EQ(miniGameCams, 1);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_FALSE(player->object().child(0)->activeSelf());
    EXPECT_TRUE(runnerPlayer->enabled());
    EXPECT_TRUE(runnerPlayer->isGamePlayPanelActive);
    EXPECT_FLOAT_EQ(runnerPlayer->mouseStartPos, 420);
    EXPECT_TRUE(cookie->enabled());
    EXPECT_EQ(cookie->minigame.get(), miniGame);
    EXPECT_EQ(runner->parent(), track);
    rt.frames(2);
    EXPECT_FLOAT_EQ(follower->followSpeed, 3);  // the runner's own speed

    // Only the untagged runner reacts to the way back.
    engine::SceneObject* back = tagged("Back", "InGame");
    // This touch goes through the tagged player and must do nothing. The runner's own handler is
    // called directly afterwards, since touch() reaches just the rig's player.
    touch(*back);
    EXPECT_FALSE(player->object().child(0)->activeSelf());
    runnerPlayer->onTriggerBegin(*back->getComponent<engine::Collider>());
    EXPECT_TRUE(player->object().child(0)->activeSelf());
    // On the way back the follower gets 5, which is neither the runner's 3 nor the rig player's 6.
    EXPECT_FLOAT_EQ(follower->followSpeed, 5);
    rt.frame();
    // With the player alone under the track, the runner has left it one frame after handing back.
    EXPECT_EQ(track->childCount(), 1u);
}

TEST_F(Movement, AMiniGameEntryWithoutItsRunnerIsReportedAndChangesNothing) {
    // This entry has neither a mini-game parent nor a runner child. The player must keep its
    // machine and its speed.
    engine::SceneObject* entry = tagged("Entry", "MiniGame");
    touch(*entry);
    EXPECT_TRUE(player->object().child(0)->activeSelf());
    EXPECT_FLOAT_EQ(follower->followSpeed, 6);
    EXPECT_TRUE(logged("is not a mini-game entry")) << "no error line";
}

}  // namespace
}  // namespace runnertest
