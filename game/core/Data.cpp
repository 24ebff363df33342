/*
 * Passes every read and write of saved data to the current run's store, which is looked up afresh
 * on each call. The setters only hand the value over; callers end a group of changes with Save.
 * InitializeSavedData fills a new store once and uses the Version key to tell that it has done so.
 */
#include "game/core/Data.h"

#include "engine/core/Runtime.h"
#include "engine/store/Store.h"
#include "engine/store/StoredSettings.h"
#include "game/core/Variables.h"

namespace game {

// Without a runtime there is no log either, so that case gives null silently; a runtime without a
// store logs an error on each call.
engine::Store* Data::store() {
    engine::Runtime* rt = engine::Runtime::currentOrNull();
    engine::Store* s = rt ? rt->service<engine::Store>() : nullptr;
    if (!s && rt) rt->log().error("Data: the run has no saved-data store; the value is not read or kept");
    return s;
}

int Data::GetInt(std::string_view key, int def) {
    auto* s = store();
    return s ? s->getInt(key, def) : def;
}
float Data::GetFloat(std::string_view key, float def) {
    auto* s = store();
    return s ? s->getFloat(key, def) : def;
}
std::string Data::GetString(std::string_view key, std::string def) {
    auto* s = store();
    return s ? s->getString(key, def) : def;
}
bool Data::GetBool(std::string_view key, bool def) {
    auto* s = store();
    // Booleans go through StoredSettings for both reading and writing, so the two sides agree on
    // how they are stored.
    return s ? engine::StoredSettings::getBool(*s, key, def) : def;
}
void Data::SetInt(std::string_view key, int v) {
    if (auto* s = store()) s->setInt(key, v);
}
void Data::SetFloat(std::string_view key, float v) {
    if (auto* s = store()) s->setFloat(key, v);
}
void Data::SetString(std::string_view key, std::string v) {
    if (auto* s = store()) s->setString(key, std::move(v));
}
void Data::SetBool(std::string_view key, bool v) {
    if (auto* s = store()) engine::StoredSettings::setBool(*s, key, v);
}
void Data::Save() {
    if (auto* s = store()) s->save();
}

void Data::InitializeSavedData(const std::vector<std::shared_ptr<UpgradeVariable>>& upgrades,
                               const FloatVariable* totalCurrencyVaraible) {
    // A missing Version reads as 0 and lets the defaults be written; the 1 stored below stops
    // every later start here.
    if (GetFloat(Version, 0) >= 1) return;
    SetFloat(TotalCurrency, totalCurrencyVaraible ? totalCurrencyVaraible->Value : 0.0f);
    SetFloat(SessionCurrency, 0);
    SetFloat(HighscoreZPos, 0);
    SetInt(Level, 1);
    SetString(Vibration, Enabled);
    SetString(Sound, Enabled);
    SetInt(HighestScore, 0);
    for (const auto& u : upgrades) {
        if (!u) continue;  // an empty slot in the content's list has no keys to write
        SetInt(LevelKey(u->UpgradeName), 1);
        SetFloat(AmountKey(u->UpgradeName), u->InitialValue);
    }
    SetBool(AppTrackingTransparencyShown, false);
    // Written last, so a first run cut short before this line starts over next time.
    SetFloat(Version, 1);
    Save();
}

}  // namespace game
