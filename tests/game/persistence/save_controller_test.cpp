/*
 * Drives the preferences component through the ISaveController interface, over a real
 * PreferenceStore in a temporary folder. A test either writes through the controller and looks at
 * the store directly, or plants raw values in the store and reads them back through the
 * controller. Two tests also open new stores on the same folder, since only those show what
 * reached the disk.
 */
#include "game/persistence/preferences_controller.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"
#include "game/shell/audio_start.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

class PreferencesControllerTest : public ::testing::Test {
 protected:
  PreferencesControllerTest()
      : store_(std::make_unique<PreferenceStore>(temp_.Path())),
        controller_(&scene_.CreateObject("saveGame").AddComponent<PreferencesController>(*store_)) {}

  ISaveController& Controller() { return *controller_; }

  // Built top to bottom and destroyed bottom to top: the folder exists before the store opens it,
  // and the scene with its component goes before the store that component was given.
  test::TempFolder temp_;
  std::unique_ptr<PreferenceStore> store_;
  Scene scene_;
  ISaveController* controller_;
};

TEST_F(PreferencesControllerTest, ForwardsEveryOperationToThePreferenceStore) {
  ISaveController& prefs = Controller();
  // An absent key gives the caller's default, or 0 when GetInt is called without one.
  EXPECT_FALSE(prefs.HasKey("Runs"));
  EXPECT_EQ(prefs.GetInt("Runs"), 0);
  EXPECT_EQ(prefs.GetInt("rateUsRequestCount", 3), 3);
  EXPECT_EQ(prefs.GetFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(prefs.GetString("name", "none"), "none");

  EXPECT_TRUE(prefs.SetInt("Runs", 4));
  EXPECT_TRUE(prefs.SetFloat("volume", 0.25f));
  EXPECT_TRUE(prefs.SetString("name", "Gloop"));
  EXPECT_TRUE(prefs.Save());
  // Reading from the store itself shows that the controller passed the values on instead of
  // keeping them to itself.
  EXPECT_EQ(store_->GetInt("Runs"), 4);
  EXPECT_EQ(store_->GetFloat("volume"), 0.25f);
  EXPECT_EQ(store_->GetString("name"), "Gloop");

  EXPECT_TRUE(prefs.DeleteKey("Runs"));
  EXPECT_FALSE(prefs.HasKey("Runs"));
  EXPECT_TRUE(prefs.DeleteAll());
  EXPECT_FALSE(prefs.HasKey("volume"));
  EXPECT_FALSE(prefs.HasKey("name"));
}

TEST_F(PreferencesControllerTest, PreferencesSurviveARestart) {
  Controller().SetInt(AudioStart::SAVEKEY_MUSIC_ENABLED, 0);
  Controller().SetString("Highscore", "x");
  // The pointer is dropped first because the controller must not be used once its store is gone.
  // No Save is called, so the values have to reach the disk without it.
  controller_ = nullptr;
  store_.reset();
  const PreferenceStore restarted(temp_.Path());
  // The literal pins the text of the constant used for writing, and the default 1 differs from the
  // stored 0, so a lost value would show.
  EXPECT_EQ(restarted.GetInt("settingMusicEnabled", 1), 0);
  EXPECT_EQ(restarted.GetString("Highscore"), "x");
}

TEST_F(PreferencesControllerTest, IncrementCounterOnAnAbsentKeyStoresAndReturnsOne) {
  EXPECT_EQ(Controller().IncrementCounter("Runs"), 1);
  EXPECT_EQ(store_->GetInt("Runs"), 1);
  EXPECT_EQ(Controller().IncrementCounter("Runs"), 2);
  // An absent key counts from the given default: 10 + 1 = 11, and 11 is also what gets stored.
  EXPECT_EQ(Controller().IncrementCounter("rateUsTries", 10), 11);
  EXPECT_EQ(store_->GetInt("rateUsTries"), 11);
  store_->SetInt("top", std::numeric_limits<int32_t>::max());
  // At 2147483647 the counter stays put, as one more would overflow the signed 32-bit value.
  EXPECT_EQ(Controller().IncrementCounter("top"), std::numeric_limits<int32_t>::max());
}

TEST_F(PreferencesControllerTest, WriteTimestampThenReadTimestampGivesTheSameTime) {
  const DateTime fallback = DateTime::Utc(1);
  struct Case {
    const char* what;
    DateTime time;
  };
  const Case cases[] = {
      {"utc", DateTime::Utc(638'400'123'456'789'012)},
      {"unspecified", {638'400'123'456'789'012, DateTimeKind::Unspecified}},
      {"local", {638'400'123'456'789'012, DateTimeKind::Local}},
      {"earliest utc", DateTime::Utc(1)},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(Controller().WriteTimestamp("boostTimeStarted", c.time)) << c.what;
    // The default of 999 ticks matches none of the cases, so falling back to it cannot pass for a
    // successful read.
    const DateTime back = Controller().ReadTimestamp("boostTimeStarted", DateTime::Utc(999));
    EXPECT_EQ(back.ticks, c.time.ticks) << c.what;
    EXPECT_EQ(back.kind, c.time.kind) << c.what;
  }
  // The stored text is the packed number in decimal: kind 1 (UTC) in the top bits.
  Controller().WriteTimestamp("t", DateTime::Utc(5));
  // The shift needs a 64-bit one. The expected text is 4611686018427387904 + 5, that is
  // "4611686018427387909".
  EXPECT_EQ(store_->GetString("t"), std::to_string((int64_t{1} << 62) | 5));
  EXPECT_EQ(Controller().ReadTimestamp("absent", fallback).ticks, fallback.ticks);
}

TEST_F(PreferencesControllerTest, ATimestampThatIsZeroOrNotANumberGivesTheDefault) {
  const DateTime fallback = DateTime::Utc(77);
  store_->SetString("zero", "0");
  // Begins with digits on purpose: a parser that stopped at the first letter would accept it as
  // 12.
  store_->SetString("garbage", "12abc");
  store_->SetString("empty", "");
  log::Capture capture;
  EXPECT_EQ(Controller().ReadTimestamp("zero", fallback).ticks, 77);
  // Zero gives the default silently; this has to be checked before the next two reads, which do
  // log.
  EXPECT_FALSE(capture.Contains("not a time stamp"));
  EXPECT_EQ(Controller().ReadTimestamp("garbage", fallback).ticks, 77);
  EXPECT_EQ(Controller().ReadTimestamp("empty", fallback).ticks, 77);
  EXPECT_EQ(capture.Count("not a time stamp"), 2u);
}

TEST_F(PreferencesControllerTest, APreferenceOfAnotherTypeReadsAsTheDefaultWithAnErrorLog) {
  store_->SetString("settingSoundEnabled", "on");
  log::Capture capture;
  EXPECT_EQ(Controller().GetInt("settingSoundEnabled", 1), 1);
  EXPECT_EQ(Controller().GetFloat("settingSoundEnabled", 2), 2);
  EXPECT_TRUE(
      capture.Contains("PreferenceStore: \"settingSoundEnabled\" holds a string, not a int; using the default"));
  EXPECT_EQ(capture.Lines().front().level, log::Level::Error);
}

// Deleting the saved game: the preferences are cleared through saveGame, then the save folder goes; both stores
// then read like a fresh installation, and the game can go on saving.
TEST_F(PreferencesControllerTest, DeletingTheSavedGameEmptiesBothStores) {
  // Both stores work in the same folder, so deleting it also takes away whatever the preferences
  // keep there.
  SaveStore save(temp_.Path());
  ASSERT_TRUE(save.SaveBool("firstRun", true));
  ASSERT_TRUE(save.SaveInt("currentGems", 45));
  ASSERT_TRUE(Controller().SetInt("settingSoundEnabled", 0));
  ASSERT_TRUE(Controller().SetInt("Runs", 3));

  ASSERT_TRUE(Controller().DeleteAll());
  ASSERT_TRUE(save.DeleteSaveFolder());
  EXPECT_FALSE(std::filesystem::exists(temp_.Path()));
  EXPECT_TRUE(save.Keys().empty());
  EXPECT_FALSE(Controller().HasKey("Runs"));

  // The folder is gone at this point, so these writes succeed only if the stores that are still
  // open can create it again.
  EXPECT_TRUE(Controller().SetInt("Runs", 1));
  EXPECT_TRUE(save.SaveInt("currentGems", 45));
  ASSERT_TRUE(save.Commit());
  const SaveStore restartedSave(temp_.Path());
  const PreferenceStore restartedPrefs(temp_.Path());
  EXPECT_FALSE(restartedSave.HasKey("firstRun"));
  EXPECT_EQ(restartedSave.Keys(), std::vector<std::string>{"currentGems"});
  // The 0 saved before the deletion must not come back, so the default 1 is read.
  EXPECT_EQ(restartedPrefs.GetInt("settingSoundEnabled", 1), 1);
  EXPECT_EQ(restartedPrefs.GetInt("Runs"), 1);
}

}  // namespace
}  // namespace gf
