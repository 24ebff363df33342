// The level-end field: generation, obstacle hit points, the highscore marker and the health bar.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/services/Authoring.h"
#include "engine/ui/TextLabel.h"
#include "game/core/Data.h"
#include "game/core/NumberFormat.h"
#include "game/minigames/EndGameManager.h"
#include "game/minigames/HealthBarController.h"
#include "game/minigames/ObstacleController.h"
#include "game/minigames/RunnerLinks.h"
#include "game/runner/PlayerController.h"
#include "tests/game/minigames/MiniGameRig.h"

namespace {

using engine::SceneObject;
using game::EndGameManager;
using game::ObstacleController;

// Builds small level ends and obstacles in code and checks the numbers they produce. This fixture
// supplies a level end with round settings; a second one supplies loose obstacles, and a third
// extends this one with a player and a health bar. The bar tests tie the parts together: events
// raised on the player drain the bar, and an emptied bar stops the player, moves the marker and
// completes the level. Creating a field needs the authoring switch, which is shared by the whole
// program, so the fixture turns it on and its destructor turns it off again.
class LevelEnd : public minigametest::MiniGameRig {
  public:
    LevelEnd() { engine::Authoring::setAuthoring(true); }
    ~LevelEnd() override { engine::Authoring::setAuthoring(false); }

    // An obstacle template with its hit points shown on a child label.
    std::shared_ptr<engine::Template> obstacleTemplate(const std::string& name, float scale) {
        // The label is the root's first child, which is where the row test looks for the number.
        // The scale is captured by value, so the builder does not depend on this call's arguments
        // staying alive.
        return makeTemplate(name, [scale](SceneObject& root) {
            root.setLocalScale({scale, scale, scale});
            auto* label =
                root.adoptChild(SceneObject::createDetached("Label"))->addComponent<engine::SceneText>();
            auto* o = root.addComponent<ObstacleController>();
            o->showHealthText = true;
            o->healthText = label;
        });
    }

    // Floor and marker come first, so generated objects start at child 2. With these settings rows
    // are 4 apart, every third one is big, and the hit points go up by 5, then 7, then 9 and so on
    // from 10.
    EndGameManager* levelEnd() {
        SceneObject* root = make("LevelEnd");
        make("Floor", root);
        SceneObject* marker = make("Marker", root);
        marker->setTag("Highscore");
        auto* m = root->addComponent<EndGameManager>();
        m->obstaclePrefab = obstacleTemplate("Obstacle", 2);
        m->bigObstaclePrefab = obstacleTemplate("Big", 1);
        m->bigPrizePrefab = makeTemplate("Prize", [](SceneObject&) {});
        m->obstacleStartHealth = 10;
        m->obstacleHealthIncrease = 5;
        m->obstacleHealthIncreaseOfIncrease = 2;
        m->bigObstacleExtraHealth = 100;
        m->obstacleXAmount = 1.5f;
        m->obstacleZAmount = 4;
        m->bigObstacleAppearanceNumber = 3;
        m->obstacleLength = 7;
        m->showBigPrize = true;
        m->highscoreSign = marker;
        m->highscoreText = make("Text", marker)->addComponent<engine::SceneText>();
        return m;
    }
};

// One expected obstacle; a row of three takes three entries.
struct Row {
    const char* name;
    float x, z, health, scale;
};

TEST_F(LevelEnd, RowsGrowInHitPointsEveryThirdIsBigAndOrdinaryRowsGrowInScale) {
    EndGameManager* m = levelEnd();
    ASSERT_TRUE(m->CreateLevelEnd());
    ASSERT_TRUE(m->CreateLevelEnd());  // a second run replaces the first field, the marker stays
    // Row 2 is 10 + 5 + 7 = 22, plus 100 for being big. Scale is the template's 2 times a rate
    // that starts at 0.5 and gains 0.075 per ordinary row; big rows keep their own scale and do
    // not advance it, so row 3 follows row 1 with 2 * 0.65 = 1.3.
    const Row rows[] = {
        {"Obstacle", -1.5f, 0, 10, 1.0f},
        {"Obstacle", 0, 0, 10, 1.0f},
        {"Obstacle", 1.5f, 0, 10, 1.0f},
        {"Obstacle", -1.5f, 4, 15, 1.15f},
        {"Obstacle", 0, 4, 15, 1.15f},
        {"Obstacle", 1.5f, 4, 15, 1.15f},
        {"Big", 0, 8, 122, 1},
        {"Obstacle", -1.5f, 12, 31, 1.3f},
        {"Obstacle", 0, 12, 31, 1.3f},
        {"Obstacle", 1.5f, 12, 31, 1.3f},
        {"Obstacle", -1.5f, 16, 42, 1.45f},
        {"Obstacle", 0, 16, 42, 1.45f},
        {"Obstacle", 1.5f, 16, 42, 1.45f},
        {"Big", 0, 20, 155, 1},
        {"Obstacle", -1.5f, 24, 70, 1.6f},
        {"Obstacle", 0, 24, 70, 1.6f},
        {"Obstacle", 1.5f, 24, 70, 1.6f},
    };
    SceneObject& root = m->object();
    // Floor and marker, 17 obstacles and the prize: 20 children. After two runs a leftover from
    // the first would raise the count.
    ASSERT_EQ(root.childCount(), 2u + std::size(rows) + 1);
    EXPECT_EQ(root.child(0)->name(), "Floor");
    EXPECT_EQ(root.child(1)->name(), "Marker");
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        SCOPED_TRACE(i);
        SceneObject* o = root.child(i + 2);
        EXPECT_EQ(o->name(), rows[i].name);
        EXPECT_NEAR(o->localPosition().x, rows[i].x, 1e-5f);
        EXPECT_NEAR(o->localPosition().z, rows[i].z, 1e-5f);
        EXPECT_NEAR(o->localScale().y, rows[i].scale, 1e-5f);
        auto* obstacle = o->getComponent<ObstacleController>();
        EXPECT_EQ(obstacle->maxHealth, rows[i].health);
        EXPECT_EQ(obstacle->currentHealth, rows[i].health);
        EXPECT_EQ(o->child(0)->getComponent<engine::SceneText>()->text,
                  game::NumberFormat::plain(static_cast<int>(rows[i].health)));
    }
    EXPECT_EQ(root.children().back()->name(), "Prize");
    // Ten units beyond the seven rows of four, so 38.
    EXPECT_FLOAT_EQ(root.children().back()->localPosition().z, 7 * 4 + 10);
}

TEST_F(LevelEnd, BigRowRuleAndMissingTemplates) {
    struct Case {
        int every;
        bool bigTemplate;
        int length;
        std::size_t bigRows, ordinaryRows;
    };
    // An interval of 1 makes all three rows big. Zero or a negative interval gives no big rows,
    // and so does a missing big template, where the rows become ordinary ones. A length of 0
    // leaves just the prize.
    for (Case c : {Case{1, true, 3, 3, 0}, Case{0, true, 3, 0, 3}, Case{-2, true, 3, 0, 3},
                   Case{1, false, 3, 0, 3}, Case{2, true, 0, 0, 0}}) {
        SCOPED_TRACE(c.every);
        EndGameManager* m = levelEnd();
        m->bigObstacleAppearanceNumber = c.every;
        m->obstacleLength = c.length;
        if (!c.bigTemplate) m->bigObstaclePrefab = nullptr;
        ASSERT_TRUE(m->CreateLevelEnd());
        std::size_t big = 0, ordinary = 0;
        // Sorted by the template each object came from, so the prize lands in the ordinary count.
        for (auto& s : m->spawned()) (s.source == m->bigObstaclePrefab ? big : ordinary) += 1;
        EXPECT_EQ(big, c.bigRows);
        EXPECT_EQ(ordinary, c.ordinaryRows * 3 + 1);  // and the prize
        // The rate ends one step past the last ordinary row: three of them leave 0.725, none
        // leaves the starting 0.5.
        EXPECT_FLOAT_EQ(m->scaleRate, 0.5f + 0.075f * static_cast<float>(c.ordinaryRows));
        EXPECT_FLOAT_EQ(m->spawned().back().object->localPosition().z, static_cast<float>(c.length) * 4 + 10);
    }
}

TEST_F(LevelEnd, NoObstacleTemplateOrNoAuthoringCreatesNothing) {
    EndGameManager* m = levelEnd();
    // The missing template is reported and the call stops before adding anything, so floor and
    // marker remain the two children.
    m->obstaclePrefab = nullptr;
    EXPECT_FALSE(m->CreateLevelEnd());
    EXPECT_TRUE(loggedError("You did not assign obstaclePrefab. Cannot create level end."));
    EXPECT_EQ(m->object().childCount(), 2u);

    // This one has its templates, so the refusal comes from the authoring switch alone.
    EndGameManager* played = levelEnd();
    engine::Authoring::setAuthoring(false);
    EXPECT_FALSE(played->CreateLevelEnd());
    EXPECT_EQ(played->object().childCount(), 2u);
}

TEST_F(LevelEnd, MarkerTakesTheSavedPositionOrHides) {
    game::Data::SetFloat(game::Data::HighscoreZPos, 57.9f);
    EndGameManager* m = levelEnd();
    m->useHighscorePost = true;
    m->highscoreSign->setLocalPosition({1, 2, 3});
    // Hidden beforehand, so the check shows that the call itself brings the marker back.
    m->highscoreSign->setActive(false);
    m->AssignHighscoreObject();
    EXPECT_TRUE(m->highscoreSign->activeSelf());
    // Just z comes from the saved value; x and y stay as placed.
    EXPECT_EQ(m->highscoreSign->localPosition(), (engine::Vec3{1, 2, 57.9f}));
    // The fraction is cut off, not rounded: 57.9 shows as 57.
    EXPECT_EQ(m->highscoreText->text, "57");

    m->useHighscorePost = false;
    m->AssignHighscoreObject();
    EXPECT_FALSE(m->highscoreSign->activeSelf());
}

TEST_F(LevelEnd, MarkerMovesOnlyForwardOnlyOnceAndSavesWhereItStops) {
    EndGameManager* m = levelEnd();
    m->useHighscorePost = true;
    m->highscoreSign->setPosition({0, 0, 20});
    // This call moves nothing but still uses up the level's one chance, which is why the 30 after
    // it has no effect.
    m->SetHighscorePosition(20);  // not beyond: nothing moves, nothing is saved
    m->SetHighscorePosition(30);  // a second call in the level is ignored
    seconds(1);
    EXPECT_TRUE(m->setHighscoreCalled);
    EXPECT_FLOAT_EQ(m->highscoreSign->position().z, 20);
    EXPECT_FLOAT_EQ(store->getFloat(game::Data::HighscoreZPos), 0);

    // The flag belongs to the manager, so a new level end can move its marker again.
    EndGameManager* next = levelEnd();
    next->useHighscorePost = true;
    // Moving the level end away from the origin separates world from local positions: the call
    // takes world z 135.5, while the saved and shown values are relative to the level end, 135.5 -
    // 100 = 35.5.
    next->object().setPosition({0, 0, 100});
    next->SetHighscorePosition(135.5f);
    seconds(0.5);
    EXPECT_FLOAT_EQ(next->highscoreSign->position().z, 135.5f);
    EXPECT_FLOAT_EQ(next->highscoreZ, 35.5f);
    EXPECT_EQ(next->highscoreText->text, "35");
    // The new position must already have been saved, not merely set in the store.
    EXPECT_FALSE(store->hasUnsavedChanges());
    EXPECT_FLOAT_EQ(store->getFloat(game::Data::HighscoreZPos), 35.5f);
}

// Free-standing obstacles, optionally under a parent, with one collider and a label.
class Obstacles : public minigametest::MiniGameRig {
  public:
    ObstacleController* obstacle(float health, SceneObject* parent = nullptr) {
        SceneObject* o = make("Rock", parent);
        auto* box = o->addComponent<engine::BoxCollider>();
        auto* c = o->addComponent<ObstacleController>();
        // Both values are set because some tests damage the obstacle without running a frame
        // first, and the reset from maxHealth happens on start.
        c->maxHealth = c->currentHealth = health;
        c->colliders = {box};
        c->showHealthText = true;
        c->healthText = make("Label", o)->addComponent<engine::SceneText>();
        return c;
    }
};

TEST_F(Obstacles, HitPointsGrowWithTheSavedLevel) {
    struct Case {
        int saved, step;
        bool grows;
        float expected;
    };
    // Level 9 with a step of 4 takes 10 to 30. A step of 0, a level below the first step, or the
    // growth switch turned off leaves 10.
    for (Case c : {Case{9, 4, true, 30}, Case{9, 0, true, 10}, Case{3, 4, true, 10}, Case{9, 4, false, 10}}) {
        SCOPED_TRACE(c.saved * 100 + c.step);
        game::Data::SetInt(game::Data::Level, c.saved);
        ObstacleController* o = obstacle(10);
        o->shouldIncreaseHealthPerLevel = c.grows;
        o->IncreaseObstacleHealthPerLevel(c.step, 1);
        EXPECT_FLOAT_EQ(o->maxHealth, c.expected);
        EXPECT_FLOAT_EQ(o->currentHealth, c.expected);
    }
}

TEST_F(Obstacles, StartResetsHitPointsAndFindsTheLevelEnd) {
    SceneObject* field = make("LevelEnd");
    field->addComponent<EndGameManager>();
    ObstacleController* end = obstacle(12, field);
    ObstacleController* track = obstacle(7);
    // A wrong value put in before the first frame; starting must overwrite it with the maximum of
    // 12.
    end->currentHealth = 1;
    frames(1);
    // The obstacle counts as part of a level end because its parent carries the manager; the one
    // without such a parent does not.
    EXPECT_TRUE(end->IsEndGameObstacle());
    EXPECT_EQ(end->endGameManager.get(), field->getComponent<EndGameManager>());
    EXPECT_FLOAT_EQ(end->currentHealth, 12);
    EXPECT_EQ(end->healthText->text, "12");
    EXPECT_FALSE(track->IsEndGameObstacle());
}

TEST_F(Obstacles, EmptiedObstacleLosesItsCollidersAndShrinksAway) {
    ObstacleController* o = obstacle(2.5f);
    frames(1);
    o->DecreaseHealth(1);
    // 2.5 - 1 leaves 1.5, and the label drops the fraction.
    EXPECT_EQ(o->healthText->text, "1");
    EXPECT_TRUE(o->colliders[0]->enabled());
    // More damage than is left stops at 0 instead of going negative.
    o->DecreaseHealth(5);
    EXPECT_EQ(o->currentHealth, 0);
    EXPECT_EQ(o->healthText->text, "0");
    // The collider goes off at once, before the shrinking ends, so the vanishing obstacle no
    // longer blocks; the object itself is inactive half a second later.
    EXPECT_FALSE(o->colliders[0]->enabled());
    seconds(0.5);
    EXPECT_FALSE(o->object().activeSelf());
}

TEST_F(Obstacles, ImmuneObstacleKeepsHitPointsButCrashingStillSwitchesCollidersOff) {
    ObstacleController* o = obstacle(3);
    o->isObstacleImmune = true;
    o->DecreaseHealth(10);
    EXPECT_EQ(o->currentHealth, 3);
    EXPECT_TRUE(o->colliders[0]->enabled());
    // Immunity protects the hit points, but a crash still has to open the way.
    o->PlayerCrashed();
    EXPECT_EQ(o->currentHealth, 3);
    EXPECT_FALSE(o->colliders[0]->enabled());

    ObstacleController* plain = obstacle(3);
    // Without immunity a crash costs one hit point.
    plain->PlayerCrashed();
    EXPECT_EQ(plain->currentHealth, 2);
}

TEST_F(Obstacles, MissingLabelIsReportedAtEveryRefreshAndHitPointsAreKept) {
    ObstacleController* o = obstacle(3);
    o->healthText = nullptr;
    // The new maximum is kept even though there is no label to show it on.
    o->ChangeHealth(8);
    EXPECT_TRUE(loggedError("Health text of object Rock is not assigned."));
    EXPECT_EQ(o->maxHealth, 8);
}

// The player with its machine (child 0), the half-health object (machine child 8, hidden) and
// the bar (machine child 9, inactive until the level end).
class HealthBar : public LevelEnd {
  public:
    HealthBar() {
        player = make("Player")->addComponent<game::PlayerController>();
        SceneObject* machine = make("Machine", &player->object());
        // Ten parts, so that children 8 and 9 exist at the places the bar's set-up relies on.
        for (int i = 0; i < 10; ++i) make("Part " + std::to_string(i), machine);
        half = machine->child(8);
        half->setActive(false);
        SceneObject* barObject = machine->child(9);
        fill = addFill(*barObject);
        bar = barObject->addComponent<game::HealthBarController>();
        barObject->setActive(false);
        savedStopPlayer = game::RunnerLinks::stopPlayer;
        // The link is shared by the whole program, so it is replaced by a counter and the old
        // function is kept for the destructor. The counter captures this fixture and must not
        // outlive it.
        game::RunnerLinks::stopPlayer = [this](game::PlayerController& p) {
            if (&p == player) ++stops;
        };
        // The event is static as well; the destructor unsubscribes so that no later raise reaches
        // a destroyed fixture.
        completedSub = game::GameController::OnLevelCompleted.subscribe([this] { ++completions; });
    }
    ~HealthBar() override {
        game::RunnerLinks::stopPlayer = savedStopPlayer;
        game::GameController::OnLevelCompleted.unsubscribe(completedSub);
    }
    // The bar is activated before the event is raised, because an inactive bar does not listen and
    // would miss its starting value.
    void reachLevelEnd(float power) {
        bar->object().setActive(true);
        game::PlayerController::OnLevelEndHealthSetted.raise(power);
    }

    game::PlayerController* player = nullptr;
    game::HealthBarController* bar = nullptr;
    engine::Image* fill = nullptr;
    SceneObject* half = nullptr;
    int stops = 0, completions = 0;
    std::function<void(game::PlayerController&)> savedStopPlayer;
    engine::Event<>::Id completedSub = 0;
};

TEST_F(HealthBar, EmptyBarStopsThePlayerMovesTheMarkerAndCompletesTheLevel) {
    EndGameManager* m = levelEnd();
    m->useHighscorePost = true;
    ASSERT_TRUE(m->CreateLevelEnd());
    // One frame lets the obstacles start, which is when they find their level end.
    frames(1);
    auto* first = m->object().child(2)->getComponent<ObstacleController>();
    // Child 5 is the first obstacle of row 1, after floor, marker and the three of row 0. It
    // stands at z 4.
    auto* second = m->object().child(5)->getComponent<ObstacleController>();
    int level = game::Data::GetInt(game::Data::Level, 1);

    auto* number = make("Number", &bar->object())->addComponent<engine::TextLabel>();
    reachLevelEnd(25);
    EXPECT_EQ(bar->maxHealth, 25);
    EXPECT_EQ(number->text, "25");
    game::PlayerController::OnLevelEndHealthDown.raise(first->currentHealth, first);
    EXPECT_EQ(number->text, "15") << "the number drops at once, the fill follows";
    seconds(1.1);
    // 25 - 10 = 15, and 15 of 25 is 0.6, still above half, so the half-health object stays hidden.
    EXPECT_FLOAT_EQ(fill->fillAmount(), 0.6f);
    EXPECT_FALSE(half->activeSelf());
    EXPECT_EQ(completions, 0);

    // 100 against the 15 left: the bar stops at 0. The obstacle passed along is where the marker
    // has to end up.
    game::PlayerController::OnLevelEndHealthDown.raise(100, second);  // more than is left
    EXPECT_EQ(bar->health, 0);
    EXPECT_EQ(number->text, "0");
    // The player is stopped and the level completed once the fill has run down.
    seconds(1.1);
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(game::Data::GetInt(game::Data::Level, 1), level + 1);
    EXPECT_TRUE(half->activeSelf());
    seconds(0.5);
    EXPECT_FLOAT_EQ(m->highscoreSign->position().z, second->object().position().z);
    // The level end is at the origin, so the saved local position equals the obstacle's world z.
    EXPECT_FLOAT_EQ(store->getFloat(game::Data::HighscoreZPos), 4);
}

TEST_F(HealthBar, ExactlyHalfShowsTheHalfHealthObjectAndDisabledBarIgnoresEvents) {
    reachLevelEnd(20);
    // 20 - 10 is exactly half, which already counts as half health. No obstacle is needed while
    // hit points remain.
    game::PlayerController::OnLevelEndHealthDown.raise(10, nullptr);
    seconds(1.1);
    EXPECT_TRUE(half->activeSelf());
    EXPECT_EQ(completions, 0);

    bar->object().setActive(false);
    game::PlayerController::OnLevelEndHealthSetted.raise(99);
    // The 99 did not arrive; the maximum is still the 20 set while the bar was active.
    EXPECT_EQ(bar->maxHealth, 20);
}

}  // namespace
