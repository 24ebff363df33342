// The idle character: joystick walking, its animation flags, the carried stack and the hand-over.
#include "engine/physics/Rigidbody.h"
#include "engine/presentation/Animator.h"
#include "tests/game/idle/IdleRig.h"

namespace idletest {
namespace {

using Player = IdleRig;

// Half a second at 5 units a second gives 2.5. The tolerance of 0.11 allows for one physics step
// more or less, which is 0.1 units. Facing is measured as yaw: 90 degrees along +x, 180 along -z.
TEST_F(Player, TheJoystickWalksAlongTheWorldAxesAndTurnsTheCharacterToFaceTheWay) {
    deflect({1, 0});
    seconds(0.5);
    EXPECT_NEAR(player->object().position().x, 2.5f, 0.11f);  // 5 units a second, full deflection
    EXPECT_NEAR(player->object().position().z, 0, 1e-4f);
    EXPECT_NEAR(player->object().eulerAngles().y, 90, 0.01f);
    EXPECT_TRUE(player->anim->getBool("Run"));
    deflect({0, -1});
    seconds(0.2);
    EXPECT_NEAR(player->object().eulerAngles().y, 180, 0.01f);
    EXPECT_FLOAT_EQ(player->object().position().y, 0);  // the body never leaves the ground
}

// The character stops for a single step on release, even with the stick still deflected, and walks
// on in the step after. The order of frames matters here: input arrives after the physics step of
// its frame, so the stop shows one frame later than the release.
TEST_F(Player, ALiftedFingerStopsTheCharacterInThatStepThoughTheJoystickStillReadsADeflection) {
    deflect({1, 0});  // held by a press of its own, so the lifted finger below does not recentre it
    rt.input().queuePointerDown({900, 1900});
    rt.frame(0.02f);
    rt.input().queuePointerUp();
    rt.frame(0.02f);  // the release comes in after this frame's physics step...
    EXPECT_FLOAT_EQ(player->rb->velocity().x, 5);
    rt.frame(0.02f);  // ...which the next step sees
    EXPECT_FLOAT_EQ(player->rb->velocity().x, 0);
    rt.frame(0.02f);
    EXPECT_FLOAT_EQ(player->rb->velocity().x, 5);
}

// Each axis is tested by itself and by size: 0.01 on both axes is about 0.014 in length yet does
// not count as running, while -0.02 on one axis does.
TEST_F(Player, RunningNeedsMoreThanAHundredthOnAnAxisAndHoldingNeedsAStack) {
    struct {
        engine::Vec3 velocity;
        bool run;
    } cases[] = {
        {{0.01f, 0, 0.01f}, false}, {{0.011f, 0, 0}, true}, {{0, 0, -0.02f}, true}, {{0, 0, 0}, false}};
    for (auto& c : cases) {
        // Velocity is set and the animation method called by hand, with no frame between, so the
        // walking code cannot overwrite the velocity under test.
        player->rb->setVelocity(c.velocity);
        player->HandlePlayerAnimations();
        EXPECT_EQ(player->anim->getBool("Run"), c.run) << c.velocity.x << " " << c.velocity.z;
    }
    EXPECT_FALSE(player->anim->getBool("Hold"));
    carry(wood);
    player->HandlePlayerAnimations();
    EXPECT_TRUE(player->anim->getBool("Hold"));
}

// The stick stays deflected throughout, so the stop comes from the character losing its joystick
// and not from a centred stick.
TEST_F(Player, WithoutTheGameplayPanelTheCharacterStops) {
    deflect({0, 1});
    seconds(0.1);
    player->UnsetGameplayPanelVariable();
    seconds(0.1);
    EXPECT_FLOAT_EQ(player->rb->velocity().z, 0);
    EXPECT_FALSE(player->anim->getBool("Run"));
    EXPECT_FALSE(player->joystick);
}

TEST_F(Player, TheStackPilesUpWithTheNewestAtTheBottom) {
    carry(wood);
    carry(stone);
    // Leaves time for the resources to reach their places before heights are read. Stone, carried
    // last, is entry 0 at height 0, and wood has moved up by one resource height to 0.5.
    seconds(0.5);
    ASSERT_EQ(player->collectedResources.size(), 2u);
    EXPECT_EQ(player->collectedResources[0].data, stone);
    EXPECT_NEAR(player->collectedResources[0].resource->localPosition().y, 0, 1e-4f);
    EXPECT_NEAR(player->collectedResources[1].resource->localPosition().y, 0.5f, 1e-4f);
    EXPECT_EQ(player->collectedResources[1].resource->parent(), player->collectedResourceTarget.get());
}

// A resource is taken while the count is below the capacity, but the marker needs the two to be
// equal. With 5.5, a count of 5 still lets a sixth in, and 6 never equals 5.5, so the stack is
// full with no marker.
TEST_F(Player, TheCapacityRefusesTheNextResourceAndAFractionalOneNeverShowsTheMarker) {
    struct {
        float capacity;
        int carried;
        bool marker;
    } cases[] = {{5, 5, true}, {5.5f, 6, false}};
    for (auto& c : cases) {
        capacity->Value = c.capacity;
        auto* zone = collectZone(wood, 10);
        seconds(5);  // the pile grows to 9 meanwhile
        enter(*zone);
        // Longer than six hand-overs at 0.2 seconds each need, so the count ends where the
        // capacity stops it and not where time runs out.
        seconds(3);
        EXPECT_EQ(static_cast<int>(player->collectedResources.size()), c.carried) << c.capacity;
        EXPECT_EQ(marker->activeSelf(), c.marker) << c.capacity;
        EXPECT_FALSE(player->isAvailableForResource());
        // The zone is left before the stack is emptied, or it would start filling the character
        // again. CheckMaxResources then hides the marker for the next case.
        zone->TriggerExitWithPlayer();
        for (auto& r : player->collectedResources) r.resource->destroy();
        player->collectedResources.clear();
        player->CheckMaxResources();
        zone->object().destroy();
        seconds(0.1);
    }
}

TEST_F(Player, AHandOverGivesTheMostRecentMatchAndOnlyWhatTheSiteStillNeeds) {
    auto* s = site({{wood, 1}});
    seconds(0.1);
    carry(wood);
    carry(stone);
    carry(wood);
    carry(stone);  // newest first: stone, wood, stone, wood
    // Remembered before the request, since taking an entry out shifts the positions. The stone at
    // entry 0 is passed over because the site does not need it.
    engine::SceneObject* newestWood = player->collectedResources[1].resource.get();
    player->RequestResource(*s);
    ASSERT_EQ(player->collectedResources.size(), 3u);
    ASSERT_EQ(s->resourceBuildingZoneResources.size(), 1u);
    EXPECT_EQ(s->resourceBuildingZoneResources[0].resource.get(), newestWood);
    EXPECT_EQ(s->neededResources[0].need, 0);
    player->RequestResource(*s);  // wood is no longer needed, stone never was
    EXPECT_EQ(player->collectedResources.size(), 3u);
}

}  // namespace
}  // namespace idletest
