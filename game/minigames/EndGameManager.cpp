/*
 * Builds the field of obstacles at a level's end while authoring, and keeps the highscore marker.
 * CreateLevelEnd clears the old field, lays the new rows, then puts the marker at its saved place.
 * SetHighscorePosition later slides the marker forward when a distance beats it, and saveMarker
 * stores the new place once the slide has ended. The marker is a scene object told by its tag,
 * which is how it survives the clearing.
 */
#include "game/minigames/EndGameManager.h"

#include <cstdint>

#include "engine/content/Template.h"
#include "engine/core/TypeRegistry.h"
#include "engine/presentation/SceneText.h"
#include "engine/services/Authoring.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Data.h"
#include "game/minigames/MiniGameParts.h"
#include "game/minigames/ObstacleController.h"

namespace game {

namespace {
constexpr const char* kHighscoreTag = "Highscore";
}

bool EndGameManager::CreateLevelEnd() {
    if (!engine::Authoring::isAuthoring()) return false;
    ResetObjectOnEditMode();
    // The result tells whether the rows were laid; the marker is set up either way.
    bool made = SpawnObstacles();
    AssignHighscoreObject();
    return made;
}

// Clears an earlier field: every child after child 0 goes, except the highscore marker. (Taking
// child 1 over and over would stall on a marker standing there and leave the old field in place.)
void EndGameManager::ResetObjectOnEditMode() {
    if (!engine::Authoring::isAuthoring() || object().childCount() < 2) return;
    // Runs from the last child down, so a removal shifts only children already visited. The index
    // is unsigned: the early return for fewer than two children keeps childCount() - 1 from
    // wrapping, and the loop ends when i reaches 0.
    for (std::size_t i = object().childCount() - 1; i >= 1; --i) {
        engine::SceneObject* c = object().childOrNull(i);
        if (c && !c->compareTag(kHighscoreTag)) c->destroyImmediate();
    }
}

bool EndGameManager::SpawnObstacles() {
    // Grows with each ordinary row, so it must start over here or a rebuilt field would begin at
    // the size where the last one ended.
    scaleRate = 0.5f;
    spawned_.clear();
    if (!obstaclePrefab) {
        log().error("You did not assign obstaclePrefab. Cannot create level end.");
        return false;
    }
    // Hit points grow by a growing step; kept wide so a long field cannot overflow them.
    std::int64_t h = obstacleStartHealth, d = obstacleHealthIncrease;
    float z = 0;
    // With start 10, increase 5 and a growth of 2, the rows get 10, 15, 22 and 31 hit points. Big
    // rows advance this sequence too, and their extra health is added for that row alone.
    for (int i = 0; i < obstacleLength; ++i) {
        const int n = bigObstacleAppearanceNumber;
        // Every n-th row is big: n = 5 picks rows 4 and 9, counted from 0. The n > 0 test must
        // come first, as i % 0 is undefined. Without a big template the row falls back to an
        // ordinary one.
        bool big = n > 0 && i % n == n - 1 && bigObstaclePrefab;
        if (big)
            spawnBigRow(z, static_cast<float>(h + bigObstacleExtraHealth));
        else
            spawnOrdinaryRow(z, static_cast<float>(h));
        z += obstacleZAmount;
        h += d;
        d += obstacleHealthIncreaseOfIncrease;
    }
    if (bigPrizePrefab && showBigPrize)
        spawn(bigPrizePrefab, {0, 0, static_cast<float>(obstacleLength) * obstacleZAmount + 10});
    return true;
}

engine::SceneObject* EndGameManager::spawn(const std::shared_ptr<engine::Template>& source,
                                           engine::Vec3 localPosition) {
    engine::SceneObject* o = source->instantiate(*object().scene(), &object());
    if (!o) return nullptr;
    o->setLocalPosition(localPosition);
    // Each object is recorded together with the template it was made from.
    spawned_.push_back({o, source});
    return o;
}

void EndGameManager::spawnBigRow(float z, float health) {
    engine::SceneObject* o = spawn(bigObstaclePrefab, {0, 0, z});
    if (!o) return;
    if (auto* obstacle = o->requireComponent<ObstacleController>()) obstacle->ChangeHealth(health);
}

void EndGameManager::spawnOrdinaryRow(float z, float health) {
    for (float x : {-obstacleXAmount, 0.0f, obstacleXAmount}) {
        engine::SceneObject* o = spawn(obstaclePrefab, {x, 0, z});
        if (!o) continue;
        // Multiplies the template's own scale, so differences in size between the axes are kept.
        o->setLocalScale(o->localScale() * scaleRate);
        if (auto* obstacle = o->requireComponent<ObstacleController>()) obstacle->ChangeHealth(health);
    }
    // Raised once per row, after all three obstacles: ordinary rows use 0.5, 0.575, 0.65 and so
    // on. Big rows leave it unchanged.
    scaleRate += 0.075f;
}

void EndGameManager::AssignHighscoreObject() {
    if (!useHighscorePost) {
        if (highscoreSign) highscoreSign->setActive(false);
        return;
    }
    if (!highscoreSign) {
        logError("highscoreSign is not assigned");
        return;
    }
    highscoreSign->setActive(true);
    // With nothing saved this is 0, which puts the marker at its parent's origin along z.
    highscoreZ = Data::GetFloat(Data::HighscoreZPos, 0);
    engine::Vec3 p = highscoreSign->localPosition();
    highscoreSign->setLocalPosition({p.x, p.y, highscoreZ});
    SetHighscoreText();
}

void EndGameManager::SetHighscoreText() {
    if (!highscoreText) {
        logError("highscoreText is not assigned");
        return;
    }
    highscoreText->text = MiniGameParts::truncatedText(highscoreZ);
}

void EndGameManager::SetHighscorePosition(float zPos) {
    if (!useHighscorePost || setHighscoreCalled) return;
    // Set before the checks below, so the first call uses up the single chance even when it moves
    // nothing.
    setHighscoreCalled = true;
    if (!highscoreSign) {
        logError("highscoreSign is not assigned");
        return;
    }
    // Only a strictly greater distance moves the marker. Written as a negation, the test also
    // turns away NaN.
    if (!(zPos > highscoreSign->position().z)) return;
    engine::Handle<EndGameManager> self(this);
    engine::TweenSystem::of(runtime())
        .moveAxis(*highscoreSign, engine::Axis::Z, zPos, 0.4f)
        .onComplete([self] {
            if (self) self->saveMarker();
        });
}

// The level's own save has usually happened by the time the marker arrives, so this saves too.
void EndGameManager::saveMarker() {
    if (!highscoreSign) return;
    // Read back as a local z because AssignHighscoreObject restores the value as a local position.
    highscoreZ = highscoreSign->localPosition().z;
    Data::SetFloat(Data::HighscoreZPos, highscoreZ);
    Data::Save();
    SetHighscoreText();
}

void EndGameManager::reflect(engine::TypeBuilder<EndGameManager>& t) {
    t.field("obstaclePrefab", &EndGameManager::obstaclePrefab)
        .field("bigObstaclePrefab", &EndGameManager::bigObstaclePrefab)
        .field("bigPrizePrefab", &EndGameManager::bigPrizePrefab)
        .field("obstacleStartHealth", &EndGameManager::obstacleStartHealth)
        .field("obstacleHealthIncrease", &EndGameManager::obstacleHealthIncrease)
        .field("obstacleHealthIncreaseOfIncrease", &EndGameManager::obstacleHealthIncreaseOfIncrease)
        .field("bigObstacleExtraHealth", &EndGameManager::bigObstacleExtraHealth)
        .field("obstacleXAmount", &EndGameManager::obstacleXAmount)
        .field("obstacleZAmount", &EndGameManager::obstacleZAmount)
        .field("bigObstacleAppearanceNumber", &EndGameManager::bigObstacleAppearanceNumber)
        .field("showBigPrize", &EndGameManager::showBigPrize)
        .field("obstacleLength", &EndGameManager::obstacleLength)
        .field("useHighscorePost", &EndGameManager::useHighscorePost)
        .field("highscoreSign", &EndGameManager::highscoreSign)
        .field("highscoreText", &EndGameManager::highscoreText)
        .field("setHighscoreCalled", &EndGameManager::setHighscoreCalled)
        .field("highscoreZ", &EndGameManager::highscoreZ)
        .field("scaleRate", &EndGameManager::scaleRate);
}

}  // namespace game
