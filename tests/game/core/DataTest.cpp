/*
 * Checks what a level start writes to the saved data and what it leaves alone. The rig's upgrades
 * and currency supply the defaults, and the stored Version decides whether they are written. A
 * test that needs older data installs the services first, fills the store and only then starts the
 * level.
 */
#include "engine/store/StoredSettings.h"
#include "game/core/Data.h"
#include "tests/game/core/GameRig.h"

namespace {

using game::Data;

struct DataTest : gametest::GameRig {
    // Only the upgrade list is prepared here. The level is not started, so each test can still
    // seed the store, or do without one.
    DataTest() {
        auto press = std::make_shared<game::UpgradeVariable>();
        press->UpgradeName = "Press";
        press->InitialValue = 1;
        auto power = std::make_shared<game::UpgradeVariable>();
        power->UpgradeName = "Power";
        power->InitialValue = 2;
        upgrades = {press, power};
    }
};

TEST_F(DataTest, FirstStartWritesTheDefaults) {
    startLevel();
    // The rig's total currency starts at 50, and the two amounts below come from the upgrades'
    // initial values.
    EXPECT_EQ(store->getFloat("TotalCurrency"), 50);
    EXPECT_EQ(store->getInt("Level"), 1);
    EXPECT_EQ(store->getInt("PressLevel"), 1);
    EXPECT_EQ(store->getInt("PowerLevel"), 1);
    EXPECT_EQ(store->getFloat("PressAmount"), 1);
    EXPECT_EQ(store->getFloat("PowerAmount"), 2);
    EXPECT_EQ(store->getFloat("Version"), 1);
    EXPECT_EQ(store->getString("Sound"), "Enabled");
    EXPECT_EQ(store->getString("Vibration"), "Enabled");
    EXPECT_TRUE(store->hasKey("SessionCurrency"));
    EXPECT_TRUE(store->hasKey("HighscoreZPos"));
    EXPECT_TRUE(store->hasKey("HighestScore"));
    // The fallback of 7 tells a stored 0 from a missing key.
    EXPECT_EQ(store->getInt("AppTrackingTransparencyShown", 7), 0);
    EXPECT_FALSE(store->hasKey("CurrentCharacter"));
    EXPECT_FALSE(store->hasUnsavedChanges());
    // The sound setting was applied before the defaults existed: an absent key means sound on.
    EXPECT_EQ(audio->listenerVolume(), 1);
}

TEST_F(DataTest, SecondStartChangesNothing) {
    startLevel();
    store->setFloat("TotalCurrency", 7);
    store->setInt("PressLevel", 4);
    // If the defaults were written again, the stored total would become 500 and not stay at 7.
    total->Value = 500;
    rt.loadScene("Level 1");
    rt.frame();
    EXPECT_EQ(store->getFloat("TotalCurrency"), 7);
    EXPECT_EQ(store->getInt("PressLevel"), 4);
}

TEST_F(DataTest, AVersionBelowOneCountsAsNotInitialised) {
    installServices();
    store->setFloat("Version", 0.5f);
    // Level 9 must be overwritten: with a Version of 0.5 the start writes its defaults over data
    // that is already there.
    store->setInt("Level", 9);
    startLevel();
    EXPECT_EQ(store->getInt("Level"), 1);
    EXPECT_EQ(store->getFloat("Version"), 1);
}

TEST_F(DataTest, UpgradeKeysAreTheNameFollowedByTheSuffix) {
    EXPECT_EQ(Data::LevelKey("Press"), "PressLevel");
    EXPECT_EQ(Data::AmountKey("Press"), "PressAmount");
}

TEST_F(DataTest, ADisabledSoundSettingMutesAtStart) {
    installServices();
    // A Version of 1 marks the data as initialised, so this start does not write the default sound
    // setting over the disabled one.
    store->setFloat("Version", 1);
    store->setString("Sound", "Disabled");
    startLevel();
    EXPECT_EQ(audio->listenerVolume(), 0);
}

// No level is started and no services are installed, so reads give the caller's fallback and
// writes are dropped with a log line.
TEST_F(DataTest, AStoreLessRunReadsDefaultsAndSaysSo) {
    EXPECT_EQ(Data::GetInt("Level", 3), 3);
    Data::SetInt("Level", 5);
    EXPECT_TRUE(logged("Data: the run has no saved-data store; the value is not read or kept"));
}

}  // namespace
