#pragma once
// The saved-data key names, the first-run initialisation, and checked access to the store.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Store;
}

namespace game {

class FloatVariable;
class UpgradeVariable;

class Data {
  public:
    static constexpr const char* Level = "Level";
    static constexpr const char* TotalCurrency = "TotalCurrency";
    static constexpr const char* SessionCurrency = "SessionCurrency";
    static constexpr const char* Sound = "Sound";
    static constexpr const char* Vibration = "Vibration";
    static constexpr const char* Enabled = "Enabled";
    static constexpr const char* Disabled = "Disabled";
    static constexpr const char* HighestScore = "HighestScore";
    static constexpr const char* CurrentCharacter = "CurrentCharacter";
    static constexpr const char* Version = "Version";
    static constexpr const char* Amount = "Amount";
    static constexpr const char* AppTrackingTransparencyShown = "AppTrackingTransparencyShown";
    static constexpr const char* HighscoreZPos = "HighscoreZPos";
    static constexpr const char* ObjectType1 = "ObjectType1";
    static constexpr const char* ObjectType2 = "ObjectType2";
    static constexpr const char* IngameWeapon = "IngameWeapon";
    static constexpr const char* IngameMetal = "IngameMetal";
    static constexpr const char* IngameObjectSaved = "IngameObjectSaved";
    static constexpr const char* Press = "Press";
    static constexpr const char* Power = "Power";

    // The studio's profile link. Not a key: a setting the game controller copies from its content
    // (an asset), so the link lives in the game's data rather than in code. Empty until then.
    static inline std::string ZorvikURL;

    // Writes the first-run defaults once; later starts leave the store as it is.
    static void InitializeSavedData(const std::vector<std::shared_ptr<UpgradeVariable>>& upgrades,
                                    const FloatVariable* totalCurrencyVaraible);

    // The run's store; null (with one error line) when the run has none.
    static engine::Store* store();
    // Reads and writes through store(); without a store reads give the default and writes are dropped.
    static int GetInt(std::string_view key, int def = 0);
    static float GetFloat(std::string_view key, float def = 0);
    static std::string GetString(std::string_view key, std::string def = "");
    static bool GetBool(std::string_view key, bool def = false);
    static void SetInt(std::string_view key, int v);
    static void SetFloat(std::string_view key, float v);
    static void SetString(std::string_view key, std::string v);
    static void SetBool(std::string_view key, bool v);
    static void Save();

    // Per-upgrade keys: the name followed by "Level" / "Amount".
    static std::string LevelKey(std::string_view upgradeName) { return std::string(upgradeName) + Level; }
    static std::string AmountKey(std::string_view upgradeName) { return std::string(upgradeName) + Amount; }
};

}  // namespace game
