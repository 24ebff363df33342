#pragma once
// The spine of every level scene: app set-up at scene start, the level flow (complete, fail,
// restart, next level), banking of money, and the game-wide static events. Each mode's
// controller derives from it and runs this creation step first.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Reflection.h"
#include "game/core/Singleton.h"

namespace engine {
class AudioSource;
class Template;
}  // namespace engine

namespace game {

class FloatVariable;
class StringVariable;
class UpgradeVariable;

class GameController : public Singleton<GameController> {
  public:
    enum class MoneyCollectSelection : std::int32_t { onSceneObject = 0, onUI = 1 };

    static inline engine::Event<> OnLevelCompleted;
    static inline engine::Event<> OnLevelCompletedSameScene;
    static inline engine::Event<> OnGameOver;
    static inline engine::Event<> OnTotalMoneyChanged;
    static inline engine::Event<> OnCollectableCollected;

    std::vector<std::shared_ptr<UpgradeVariable>> Upgrades;
    std::shared_ptr<FloatVariable> sessionCurrency;
    std::shared_ptr<FloatVariable> totalCurrency;
    engine::Handle<engine::AudioSource> audioSource;
    bool passLevel = true;
    std::shared_ptr<engine::Template> collectableImagePrefab;
    MoneyCollectSelection moneyCollectSelection = MoneyCollectSelection::onSceneObject;
    // The studio's profile link, copied into Data::ZorvikURL at start-up.
    std::shared_ptr<StringVariable> ZorvikURL;

    void onCreate() override;
    void onDestroy() override;

    void LevelCompleted();
    void GameOver();
    void LoadNextLevel();
    void RestartGame();
    void ResetCollectable();
    void Collect(engine::SceneObject& collectable, float Amount, bool SaveCollectable,
                 bool destroyCollectable);
    void SetCollectable(float Amount);
    void ApplySettings();
    void OpenInstagramPage();

    // Banks collected money: with SaveCollectable the level money is zeroed and the amount goes
    // to the saved total (SetCollectable on the current controller); otherwise it is added to the
    // level money. Shared by the collect step and the gameplay panel's counter.
    static void BankCollectable(FloatVariable* session, float amount, bool SaveCollectable);

    static void reflect(engine::TypeBuilder<GameController>& t);

  private:
    void subscribeHandlers();
    void unsubscribeHandlers();
    bool requireSession() const;
};

}  // namespace game
