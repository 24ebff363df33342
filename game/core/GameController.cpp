/*
 * Runs a level from scene start to the next scene load. onCreate subscribes to the panels' static
 * events, and from then on the buttons drive restart and next level, while game code calls
 * LevelCompleted, GameOver and Collect. Money lives in two places: sessionCurrency holds what the
 * current level earned, and the saved total grows when a level is completed with passLevel set or
 * when an amount is banked directly. The saved level number goes up in LevelCompleted, so
 * LoadNextLevel only has to read it.
 */
#include "game/core/GameController.h"

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/Template.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Haptics.h"
#include "engine/services/LinkOpener.h"
#include "game/core/Data.h"
#include "game/core/EventController.h"
#include "game/core/SceneIndexRule.h"
#include "game/core/Variables.h"
#include "game/ui/GameOverPanel.h"
#include "game/ui/GamePlayPanel.h"
#include "game/ui/LevelCompletedPanel.h"
#include "game/ui/LevelSliderController.h"
#include "game/ui/PanelManager.h"

namespace game {

void GameController::onCreate() {
    // An instance that fails to register does none of the set-up, so the handlers aren't
    // subscribed for it.
    if (!registerInstance()) return;
    subscribeHandlers();
    input().setMultiTouchEnabled(false);
    time().setTargetFrameRate(60);
    if (ZorvikURL) Data::ZorvikURL = ZorvikURL->Value;
    // Runs before the first-run defaults are written. That works because a sound setting not saved
    // yet differs from Disabled and gives full volume, just as the Enabled default does.
    ApplySettings();
    // The haptic service is set up by the platform with the run; nothing to start here.
    EventController::CheckOrvane();
    if (!totalCurrency) object().logError("GameController has no totalCurrency; the first-run money is 0");
    Data::InitializeSavedData(Upgrades, totalCurrency.get());
}

void GameController::onDestroy() {
    // The panel events are static and outlive the scene, so a handler left behind would be called
    // on a destroyed controller.
    unsubscribeHandlers();
}

void GameController::subscribeHandlers() {
    LevelCompletedPanel::OnNextLevelButtonPressed.subscribe(this, &GameController::LoadNextLevel);
    PanelManager::OnPanelsInitialized.subscribe(this, &GameController::ResetCollectable);
    GamePlayPanel::OnLevelRestart.subscribe(this, &GameController::RestartGame);
    GameOverPanel::OnRestartButtonPressed.subscribe(this, &GameController::RestartGame);
}

// Must mirror subscribeHandlers line for line; a handler added there needs its partner here.
void GameController::unsubscribeHandlers() {
    LevelCompletedPanel::OnNextLevelButtonPressed.unsubscribe(this, &GameController::LoadNextLevel);
    PanelManager::OnPanelsInitialized.unsubscribe(this, &GameController::ResetCollectable);
    GamePlayPanel::OnLevelRestart.unsubscribe(this, &GameController::RestartGame);
    GameOverPanel::OnRestartButtonPressed.unsubscribe(this, &GameController::RestartGame);
}

bool GameController::requireSession() const {
    if (sessionCurrency) return true;
    object().logError("GameController has no sessionCurrency");
    return false;
}

void GameController::ApplySettings() {
    auto* audio = runtime().service<engine::AudioSystem>();
    if (!audio) return;  // a run without sound
    audio->setListenerVolume(Data::GetString(Data::Sound) == Data::Disabled ? 0.0f : 1.0f);
}

// Runs when the panels are initialised, so the level's money starts from 0.
void GameController::ResetCollectable() {
    if (requireSession()) sessionCurrency->Value = 0;
}

void GameController::LevelCompleted() {
    // Completion counts only while the gameplay panel is active; at other times the call changes
    // nothing.
    if (!PanelManager::IsPanelActive<GamePlayPanel>()) return;
    if (passLevel) {
        // Raised before the saved level and total change, so listeners that read them still see
        // the finished level's values.
        OnLevelCompleted.raise();
        LevelSliderController::value = 0;
        PanelManager::ShowPanel<LevelCompletedPanel>(false, true);
        int level = Data::GetInt(Data::Level, 1);
        EventController::SendLevelCompletedEvent(level);
        // With level 4, a saved total of 100 and 25 earned, the event carries 4, the saved level
        // becomes 5 and the total 125. The level's money itself isn't zeroed here; LoadNextLevel
        // does that.
        Data::SetInt(Data::Level, level + 1);
        float session = sessionCurrency ? sessionCurrency->Value : 0.0f;
        Data::SetFloat(Data::TotalCurrency, Data::GetFloat(Data::TotalCurrency, 0) + session);
        // The result panel and the upgrade buttons show the banked total at once.
        OnTotalMoneyChanged.raise();
    } else {
        // Play goes on without a result panel, so the next level's start is reported at once:
        // finishing level 4 sends completed 4 and started 5. The level's money isn't banked on
        // this path.
        OnLevelCompletedSameScene.raise();
        int level = Data::GetInt(Data::Level, 1);
        EventController::SendLevelCompletedEvent(level);
        EventController::SendLevelStartedEvent(level + 1);
        Data::SetInt(Data::Level, level + 1);
    }
    Data::Save();
}

void GameController::GameOver() {
    OnGameOver.raise();
    // The saved level stays as it is, so a restart plays the same level number again.
    EventController::SendLevelFailedEvent(Data::GetInt(Data::Level, 1));
    LevelSliderController::value = 0;
    PanelManager::ShowPanel<GameOverPanel>(false, true);
}

void GameController::LoadNextLevel() {
    // LevelCompleted has already added this money to the total when passLevel is set; zeroing it
    // keeps it from counting again in the next level.
    if (sessionCurrency) sessionCurrency->Value = 0;
    auto& rt = runtime();
    // Without passLevel all levels share the active scene, so it is simply loaded again.
    if (!passLevel) {
        rt.loadScene(rt.activeScene().name());
        return;
    }
    int count = rt.sceneCountInBuild();
    // The saved level was raised on completion, so this already looks up the next level's scene.
    // The result is empty when the build has no level scene to offer.
    auto index = sceneIndexFor(Data::GetInt(Data::Level, 1), count);
    if (!index) {
        rt.log().error("GameController: the build holds no level scene (" + std::to_string(count) +
                       " scenes)");
        return;
    }
    rt.log().debug(std::string(index->wrapped ? "Check 1" : "Check 2") + ": Real Level - " +
                   std::to_string(index->index) + " , Scene Count - " + std::to_string(count));
    rt.loadScene(index->sceneName());
}

void GameController::RestartGame() {
    if (sessionCurrency) sessionCurrency->Value = 0;
    runtime().loadScene(runtime().activeScene().name());
}

// The saved total grows by amount, not by what session holds: with 30 in session and an amount of
// 20, saving leaves session at 0 and adds 20 to the total. Without saving, session becomes 50.
void GameController::BankCollectable(FloatVariable* session, float amount, bool SaveCollectable) {
    if (SaveCollectable) {
        if (session) session->Value = 0;
        if (auto* gc = Instance())
            gc->SetCollectable(amount);
        else
            engine::Runtime::current().log().error("GameController: no instance to bank " +
                                                   std::to_string(amount));
    } else if (session) {
        session->Value += amount;
    }
}

void GameController::Collect(engine::SceneObject& collectable, float Amount, bool SaveCollectable,
                             bool destroyCollectable) {
    auto* panel = PanelManager::GetPanel<GamePlayPanel>();
    if (!panel) {
        object().logError(
            "GameController.Collect: no GamePlayPanel; the money is banked without its animation");
        // No animation to wait for, so the money is banked at once.
        BankCollectable(sessionCurrency.get(), Amount, SaveCollectable);
    } else if (moneyCollectSelection == MoneyCollectSelection::onSceneObject) {
        panel->SlideCollectableImageOnScreen(collectable, collectableImagePrefab, 0.5f);
        // The delayed call holds its own reference to the variable and doesn't use this
        // controller's fields.
        std::shared_ptr<FloatVariable> session = sessionCurrency;
        // The delay equals the 0.5 given to the slide above, and the money is banked only after
        // it.
        invoke(
            "BankCollectable", 0.5,
            [session, Amount, SaveCollectable] { BankCollectable(session.get(), Amount, SaveCollectable); },
            engine::TimeMode::Real);
    } else {
        // The panel gets the amount and the flag and takes over the banking, so nothing is banked
        // here; doing both would count the money twice.
        panel->StackCollectableOnUI(collectableImagePrefab, Amount, 1.0f, SaveCollectable);
    }
    // Comes after the slide is started, which needs the object. The event below follows
    // immediately, so in the slide case listeners hear of the pickup before the money is banked.
    if (destroyCollectable) collectable.destroy();
    OnCollectableCollected.raise();
}

void GameController::SetCollectable(float Amount) {
    Data::SetFloat(Data::TotalCurrency, Data::GetFloat(Data::TotalCurrency, 0) + Amount);
    Data::Save();
    // Raised after the new total is stored, so listeners that read it get the new value.
    OnTotalMoneyChanged.raise();
}

void GameController::OpenInstagramPage() {
    // Stays empty until a controller with a ZorvikURL asset has run onCreate.
    if (Data::ZorvikURL.empty()) {
        object().logError("GameController.OpenInstagramPage: no profile link is set (ZorvikURL)");
        return;
    }
    if (auto* opener = runtime().service<engine::LinkOpener>())
        opener->open(Data::ZorvikURL);
    else
        object().logError("GameController.OpenInstagramPage: the run cannot open links");
}

// ZorvikURL here is the asset reference; its text reaches Data only through the copy in onCreate,
// so a later change to the asset doesn't show until a controller is created again.
void GameController::reflect(engine::TypeBuilder<GameController>& t) {
    t.field("Upgrades", &GameController::Upgrades)
        .field("sessionCurrency", &GameController::sessionCurrency)
        .field("totalCurrency", &GameController::totalCurrency)
        .field("audioSource", &GameController::audioSource)
        .field("passLevel", &GameController::passLevel)
        .field("collectableImagePrefab", &GameController::collectableImagePrefab)
        .field("moneyCollectSelection", &GameController::moneyCollectSelection)
        .field("ZorvikURL", &GameController::ZorvikURL);
}

}  // namespace game
