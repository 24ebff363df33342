/*
 * Runs the merge clicker's board: it creates and merges balls, speeds them up on a tap, pays for
 * their landings and saves and restores the layout. A slot position is in availablePositions,
 * belongs to a ball in ballsInGame, or is held by a running merge in merges_, and board() combines
 * the three into what is saved. MergeBalls takes a pair off the lists and sends it to the meeting
 * point; finishMerge then returns the slots and calls CreateBall for the next level. Landings only
 * add to pendingIncome, which PayIncome hands out at intervals.
 */
#include "game/clicker/MergeClickerGameController.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/tween/TweenSystem.h"
#include "game/core/Data.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/PanelManager.h"

namespace game {

namespace {

// One leg of a flight. A merge has two, the pair to the meeting point and the new ball to its
// slot, so it takes about 1 second.
constexpr float kFlightSeconds = 0.5f;
constexpr double kSpeedUpSeconds = 2;

int levelIndex(BallController::BallLevels level) {
    return static_cast<int>(level);
}

}  // namespace

void MergeClickerGameController::onCreate() {
    GameController::onCreate();
    // A second controller removes itself in the base step; only the live one is the instance.
    if (destroyed()) return;
    instance = this;
    // One list per level must exist before a ball is placed, as place() indexes by level.
    ballsInGame.assign(BallController::kLevelCount, {});
    availablePositions.clear();
    // Counts down from 9, so back() is slot 0 and the first ball goes there.
    for (int slot = ClickerBoard::kSlotCount - 1; slot >= 0; --slot)
        availablePositions.push_back(ClickerBoard::slotPosition(slot));
    // Needs the lists and the full stack above, which stays in use when no balls are saved.
    restoreBoard();
    if (incomeInterval > 0)
        invokeRepeating("PayIncome", incomeInterval, incomeInterval, [this] { PayIncome(); });
    else
        object().logError(
            "MergeClickerGameController: incomeInterval must be above 0; the balls earn nothing");
    if (!ballIncome)
        object().logError("MergeClickerGameController: no ballIncome asset; the balls earn nothing");
    // Buttons that checked before the board existed check again now.
    OnUpgradeButtonPressedCompleted.raise();
}

// Every position the controller keeps is a slot's.
int MergeClickerGameController::slotOf(engine::Vec3 position) {
    return ClickerBoard::slotAt(position).value_or(0);
}

// The slot becomes the ball's home, while `at` is only where it appears. If the prefab has no
// BallController or the level is refused, the new object is destroyed and null returned, so the
// caller can leave the slot free.
BallController* MergeClickerGameController::place(BallLevels level, int slot, engine::Vec3 at) {
    engine::SceneObject* ball = ballPrefab->instantiate(*object().scene(), at, engine::Quat::identity());
    if (!ball) return nullptr;
    auto* controller = ball->getComponent<BallController>();
    if (!controller) {
        object().logError("MergeClickerGameController: ballPrefab '" + ballPrefab->id() +
                          "' has no BallController");
        ball->destroy();
        return nullptr;
    }
    if (!controller->BallCreated(ClickerBoard::slotPosition(slot), level)) {
        ball->destroy();
        return nullptr;
    }
    // Appending keeps each list oldest first, the order MergeBalls picks from.
    ballsInGame[static_cast<std::size_t>(levelIndex(level))].emplace_back(ball);
    return controller;
}

// The coordinates are a flight's starting point and matter only above level one. True means the
// ball exists and holds its slot, even if it is still flying there.
bool MergeClickerGameController::CreateBall(BallLevels ballLevel, float xPos, float yPos, float zPos) {
    const int level = levelIndex(ballLevel);
    if (!BallController::levelWord(level)) {
        object().logError("MergeClickerGameController.CreateBall: no ball level " + std::to_string(level));
        return false;
    }
    if (!CanAddBall()) {
        object().logError("MergeClickerGameController.CreateBall: every slot is taken");
        return false;
    }
    if (!ballPrefab) {
        object().logError("MergeClickerGameController.CreateBall: no ballPrefab");
        return false;
    }
    const bool flies = ballLevel != BallLevels::one;
    const engine::Vec3 slotPos = availablePositions.back();
    BallController* ball =
        place(ballLevel, slotOf(slotPos), flies ? engine::Vec3{xPos, yPos, zPos} : slotPos);
    if (!ball) return false;
    // Taken only after the ball was built, so a failure leaves the slot on the stack.
    availablePositions.pop_back();
    if (!flies) {
        ball->StartBallMovement(gameSpeed);
    } else {
        // A handle, because the ball may be destroyed before it arrives. Its bounce, and so its
        // income, starts only on arrival.
        engine::Handle<BallController> handle(ball);
        engine::TweenSystem::of(runtime())
            .move(ball->object(), slotPos, kFlightSeconds)
            .setEase(engine::Ease::Linear)
            .onComplete([handle, this] {
                if (auto* b = handle.get()) b->StartBallMovement(gameSpeed);
            });
    }
    // Follows both the list and the stack change, so the staged board includes the new ball.
    saveBoard();
    OnUpgradeButtonPressedCompleted.raise();
    return true;
}

// Stops before level five, which has nothing to merge into. List sizes 1,2,3,0,0 give index 1, and
// 1,0,0,0,2 give nullopt.
std::optional<int> MergeClickerGameController::lowestPairLevel() const {
    for (int level = 0;
         level + 1 < BallController::kLevelCount && level < static_cast<int>(ballsInGame.size()); ++level)
        if (ballsInGame[static_cast<std::size_t>(level)].size() >= 2) return level;
    return std::nullopt;
}

bool MergeClickerGameController::CanMerge() const {
    return lowestPairLevel().has_value();
}

// Returns true once the flight has begun; the new ball appears later, in finishMerge.
bool MergeClickerGameController::MergeBalls() {
    const std::optional<int> level = lowestPairLevel();
    if (!level) {
        object().logError("MergeClickerGameController.MergeBalls: no level from one to four holds two balls");
        return false;
    }
    auto& list = ballsInGame[static_cast<std::size_t>(*level)];
    engine::Handle<engine::SceneObject> a = list[0], b = list[1];
    // Removed at once, so another merge during the flight cannot pick the same balls and taps no
    // longer reach them.
    list.erase(list.begin(), list.begin() + 2);
    auto* ballA = a ? a->getComponent<BallController>() : nullptr;
    auto* ballB = b ? b->getComponent<BallController>() : nullptr;
    if (!ballA || !ballB) {
        object().logError("MergeClickerGameController.MergeBalls: a ball of level " + std::to_string(*level) +
                          " has gone");
        return false;
    }
    // The bounce would otherwise go on moving the ball against the flight.
    ballA->StopBallMovement();
    ballB->StopBallMovement();
    // The slots are read now, while both balls exist. The level cannot pass five: the highest pair
    // is index 3, giving 4.
    PendingMerge merge{slotOf(ballA->GetBallMovementPos()), slotOf(ballB->GetBallMovementPos()),
                       static_cast<BallLevels>(*level + 1)};
    merges_.push_back(merge);
    auto& tweens = engine::TweenSystem::of(runtime());
    tweens.move(*a, kMeetingPoint, kFlightSeconds).setEase(engine::Ease::Linear);
    // Both flights last equally long, so one completion callback is enough, and finishMerge runs
    // once.
    tweens.move(*b, kMeetingPoint, kFlightSeconds)
        .setEase(engine::Ease::Linear)
        .onComplete([this, a, b, merge] { finishMerge(a, b, merge); });
    saveBoard();  // the merged ball is saved from now on, so a quit during the flight keeps it
    return true;
}

void MergeClickerGameController::finishMerge(engine::Handle<engine::SceneObject> a,
                                             engine::Handle<engine::SceneObject> b, PendingMerge merge) {
    // Dropped before CreateBall saves, or board() would count the merged ball twice. The kept slot
    // identifies the merge, since a slot in use by one merge is not available to another.
    std::erase_if(merges_, [&](const PendingMerge& m) { return m.keptSlot == merge.keptSlot; });
    // The kept slot goes on last because CreateBall takes the back. With 0 kept and 1 freed, the
    // new ball gets 0 and slot 1 is next.
    availablePositions.push_back(ClickerBoard::slotPosition(merge.freedSlot));
    availablePositions.push_back(ClickerBoard::slotPosition(merge.keptSlot));
    for (auto* ball : {a.get(), b.get()})
        if (ball)
            if (auto* c = ball->getComponent<BallController>()) c->DestroyBall();
    CreateBall(merge.level, kMeetingPoint.x, kMeetingPoint.y, kMeetingPoint.z);
    // CreateBall raises this itself on success; raising it here also covers a refusal, after which
    // the buttons must still see the returned slots.
    OnUpgradeButtonPressedCompleted.raise();
}

// Skips handles whose object has gone and objects without a BallController.
void MergeClickerGameController::forEachBall(void (BallController::*step)()) {
    for (auto& list : ballsInGame)
        for (auto& ball : list)
            if (ball)
                if (auto* c = ball->getComponent<BallController>()) (c->*step)();
}

void MergeClickerGameController::OnScreenPressed() {
    runtime().log().debug("Screen Pressed");
    // A new tap restarts the wait instead of adding to it: taps at 0 and 1.5 seconds end the
    // double speed at 3.5.
    if (screenPressedCoroutine) stopRoutine(screenPressedCoroutine);
    screenPressedCoroutine = startRoutine(ScreenPressed(engine::Handle<MergeClickerGameController>(this)));
    if (screenPressedSound) screenPressedSound->Play(audioSource.get(), this);
}

engine::Routine MergeClickerGameController::ScreenPressed(engine::Handle<MergeClickerGameController> self) {
    self->forEachBall(&BallController::IncreaseSpeed);
    co_await engine::waitSeconds(kSpeedUpSeconds);
    // Looked up again, because the controller may have been destroyed during the wait.
    if (auto* c = self.get()) {
        c->forEachBall(&BallController::DecreseSpeed);
        // Marks the routine as finished, so the next tap does not try to stop it.
        c->screenPressedCoroutine = 0;
    }
}

// Landings count only while the gameplay panel is active. A level beyond the end of the income
// list earns nothing.
void MergeClickerGameController::BallLanded(const BallController& ball) {
    if (!PanelManager::IsPanelActive<GamePlayPanel>()) return;
    const auto level = static_cast<std::size_t>(ball.index());
    if (ballIncome && level < ballIncome->Value.size()) pendingIncome += ballIncome->Value[level];
}

// Landings worth 1, 1 and 3 since the last payment become one Collect of 5. The sum is cleared
// first, so anything added during Collect stays for the next payment.
void MergeClickerGameController::PayIncome() {
    if (pendingIncome <= 0) return;
    const float amount = pendingIncome;
    pendingIncome = 0;
    Collect(object(), amount, true, false);
}

// Builds a snapshot without changing the game. Balls that have gone are left out.
ClickerBoard MergeClickerGameController::board() const {
    ClickerBoard b;
    for (std::size_t level = 0; level < ballsInGame.size(); ++level)
        for (const auto& ball : ballsInGame[level])
            if (ball)
                if (auto* c = ball->getComponent<BallController>())
                    b.balls.push_back({slotOf(c->GetBallMovementPos()), static_cast<int>(level)});
    // Copied bottom to top, so slots are taken in the same order after a restore.
    for (engine::Vec3 p : availablePositions) b.freeSlots.push_back(slotOf(p));
    // A running merge has, in effect, landed: its ball stands on the kept slot, the other is free.
    for (const PendingMerge& m : merges_) {
        b.balls.push_back({m.keptSlot, levelIndex(m.level)});
        b.freeSlots.push_back(m.freedSlot);
    }
    // Being stable, the sort keeps each level oldest first and puts a running merge's ball behind
    // those already standing, as the newest.
    std::stable_sort(
        b.balls.begin(), b.balls.end(),
        [](const ClickerBoard::Ball& x, const ClickerBoard::Ball& y) { return x.level < y.level; });
    return b;
}

// Staged only: every change of the board comes with a purchase, whose save right after commits
// it (a merge's landing changes nothing, its board was staged when it began).
void MergeClickerGameController::saveBoard() {
    // Both texts come from one snapshot; taken at different moments they might disagree, and parse
    // would rebuild the free slots.
    ClickerBoard b = board();
    Data::SetString(ClickerBoard::kBallsKey, b.ballsText());
    Data::SetString(ClickerBoard::kFreeSlotsKey, b.freeSlotsText());
}

void MergeClickerGameController::restoreBoard() {
    std::vector<std::string> errors;
    ClickerBoard saved = ClickerBoard::parse(Data::GetString(ClickerBoard::kBallsKey),
                                             Data::GetString(ClickerBoard::kFreeSlotsKey), errors);
    for (const std::string& e : errors) object().logError("MergeClickerGameController: " + e);
    // Without saved balls the full stack built in onCreate stays.
    if (saved.balls.empty()) return;
    if (!ballPrefab) {
        object().logError("MergeClickerGameController: no ballPrefab to rebuild the saved balls");
        return;
    }
    // The saved order replaces the default one. It already leaves out the balls' slots, so nothing
    // is popped below.
    availablePositions.clear();
    for (int slot : saved.freeSlots) availablePositions.push_back(ClickerBoard::slotPosition(slot));
    // Saved balls come oldest first within a level, so appending them restores the order merges
    // follow. Inserting an unbuilt ball's slot at the front makes it the last to be taken.
    for (const ClickerBoard::Ball& b : saved.balls) {
        const engine::Vec3 at = ClickerBoard::slotPosition(b.slot);
        if (BallController* ball = place(static_cast<BallLevels>(b.level), b.slot, at))
            ball->StartBallMovement(gameSpeed);
        else
            availablePositions.insert(availablePositions.begin(),
                                      at);  // a ball that cannot be built frees its slot
    }
}

// Running merges in merges_ are not among the fields; board() carries them into the saved texts
// instead.
void MergeClickerGameController::reflect(engine::TypeBuilder<MergeClickerGameController>& t) {
    t.field("ballPrefab", &MergeClickerGameController::ballPrefab)
        .field("ballsInGame", &MergeClickerGameController::ballsInGame)
        .field("availablePositions", &MergeClickerGameController::availablePositions)
        .field("gameSpeed", &MergeClickerGameController::gameSpeed)
        .field("screenPressedCoroutine", &MergeClickerGameController::screenPressedCoroutine)
        .field("screenPressedSound", &MergeClickerGameController::screenPressedSound)
        .field("ballIncome", &MergeClickerGameController::ballIncome)
        .field("incomeInterval", &MergeClickerGameController::incomeInterval)
        .field("pendingIncome", &MergeClickerGameController::pendingIncome);
}

}  // namespace game
