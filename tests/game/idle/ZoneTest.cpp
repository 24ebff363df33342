// The zones: the ring that runs down before a zone works, the collect zone's production and
// pile, the building site's needs, labels and the completion check.
#include "engine/presentation/SceneText.h"
#include "tests/game/idle/IdleRig.h"

namespace idletest {
namespace {

using Zones = IdleRig;

TEST_F(Zones, TheRingRunsDownBeforeTheZoneWorksAndSteppingOutRestoresItWithNothingGiven) {
    auto* zone = collectZone(wood, 10);
    seconds(2);  // three resources made by now
    enter(*zone);
    seconds(0.5);
    EXPECT_NEAR(zone->ringArc(), 180, 6);
    EXPECT_TRUE(zone->ringRunning());
    zone->TriggerExitWithPlayer();
    EXPECT_FALSE(zone->ringRunning());
    EXPECT_FLOAT_EQ(zone->ringArc(), 360);
    EXPECT_FALSE(zone->isZoneEnabled);
    seconds(1);
    EXPECT_TRUE(player->collectedResources.empty());
    enter(*zone);
    seconds(0.5);
    EXPECT_NEAR(zone->ringArc(), 180, 6);  // from a whole ring again
    EXPECT_TRUE(player->collectedResources.empty());
    seconds(0.6);
    EXPECT_FLOAT_EQ(zone->ringArc(), 0);
    EXPECT_EQ(player->collectedResources.size(), 1u);  // the first as soon as the ring has run out
}

TEST_F(Zones, ASecondContactBeginningInsideTheZoneStartsNoSecondRoutine) {
    auto* zone = collectZone(wood, 10);
    seconds(4);
    enter(*zone);
    seconds(0.5);
    enter(*zone);  // another collider of the character
    seconds(0.7);  // the ring runs out, then one hand-over and its pause
    EXPECT_EQ(player->collectedResources.size(), 1u);
}

TEST_F(Zones, ACollectZoneMakesItsFirstResourceAfterASecondThenOneEachCreationTime) {
    auto* zone = collectZone(wood, 10);
    auto made = [&] { return zone->createdResorucesParent->childCount(); };
    seconds(0.96);
    EXPECT_EQ(made(), 0u);
    seconds(0.1);
    EXPECT_EQ(made(), 1u);
    seconds(0.44);
    EXPECT_EQ(made(), 1u);
    seconds(0.1);
    EXPECT_EQ(made(), 2u);
    EXPECT_EQ(zone->resourceTextField->text, "Wood");
}

TEST_F(Zones, ATunedCreationTimeTakesOverAfterTheNextResourceAndZeroNeitherStopsNorOverfillsTheZone) {
    auto* zone = collectZone(wood, 10);
    auto made = [&] { return zone->createdResorucesParent->childCount(); };
    seconds(1.6);
    creationTime->Value = 1;
    seconds(0.5);
    EXPECT_EQ(made(), 3u);  // the one due at 2 s still comes
    seconds(0.8);
    EXPECT_EQ(made(), 3u);
    creationTime->Value = 0;
    seconds(1);
    EXPECT_EQ(made(), 10u);
    EXPECT_EQ(zone->createdResources.size(), 10u);
}

TEST_F(Zones, AFullCharacterTakesNothingAndTheZoneFillsUpToItsCapacityAndShowsItsMarker) {
    capacity->Value = 1;
    carry(stone);
    auto* zone = collectZone(wood, 3);
    enter(*zone);
    seconds(4);
    EXPECT_EQ(player->collectedResources.size(), 1u);
    EXPECT_EQ(zone->createdResources.size(), 3u);
    EXPECT_TRUE(zone->maxText->activeSelf());
    // The pile stands upright from its start, the newest at the bottom.
    EXPECT_NEAR(zone->createdResources[2]->localPosition().y, 1.0f, 1e-4f);
    EXPECT_NEAR(zone->createdResources[0]->localPosition().y, 0.0f, 1e-4f);
}

TEST_F(Zones, ASiteTakesWhatItNeedsAndItsLabelCountsDown) {
    auto* s = site({{wood, 4}, {stone, 1}});
    game->buildingTargets = {&s->object()};
    seconds(0.1);
    ASSERT_EQ(s->neededResourcesTexts.size(), 2u);
    EXPECT_EQ(s->neededResourcesTexts[0]->text, "Wood 4");
    EXPECT_EQ(s->neededResourcesTexts[1]->text, "Stone 1");
    EXPECT_NEAR(s->neededResourcesTexts[1]->object().localPosition().z, -2, 1e-5f);
    carry(wood);
    carry(wood);
    enter(*s);
    seconds(1.25);  // the ring, then the first hand-over and its carry
    EXPECT_EQ(s->neededResourcesTexts[0]->text, "Wood 3");
    EXPECT_FALSE(game->CheckBuildings());
    seconds(1);
    EXPECT_EQ(s->neededResourcesTexts[0]->text, "Wood 2");
    EXPECT_TRUE(player->collectedResources.empty());
    EXPECT_EQ(s->resourceBuildingZoneResources.size(), 2u);
}

TEST_F(Zones, ASiteWhoseNeedsAreAllMetTakesNothingAndCompletesTheCheck) {
    auto* s = site({{wood, 0}});
    game->buildingTargets = {&s->object()};
    seconds(0.1);
    carry(wood);
    enter(*s);
    seconds(2);
    EXPECT_EQ(player->collectedResources.size(), 1u);
    EXPECT_TRUE(game->CheckBuildings());
}

TEST_F(Zones, MissingPiecesAreLoggedWithTheObjectAndNothingBreaks) {
    auto* zone = collectZone(wood, 3);
    zone->zoneSpriteRenderer = nullptr;
    enter(*zone);
    EXPECT_TRUE(logged("CollectZoneController: no zoneSpriteRenderer (the ring)"));
    auto bare = type("Bare");
    bare->resourcePrefab = nullptr;
    collectZone(bare, 3);
    seconds(1.2);
    EXPECT_TRUE(logged("the resource type 'Bare' has no resourcePrefab"));
    site({{stone, 2}, {wood, 1}});
    seconds(0.1);
    EXPECT_TRUE(logged("GenerateZoneController: no collect zone makes 'Stone'"));
    EXPECT_FALSE(logged("no collect zone makes 'Wood'"));
    game->buildingTargets = {engine::Handle<engine::SceneObject>()};
    EXPECT_FALSE(game->CheckBuildings());
    EXPECT_TRUE(logged("buildingTargets[0] is missing"));
}

}  // namespace
}  // namespace idletest
