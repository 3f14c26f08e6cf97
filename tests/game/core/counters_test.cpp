/*
 * Tests the counters that turn number changes into events: a plain counter, a buffer that reports
 * after a quiet spell, a stored high score and a combo that runs on a timer. Each test builds its
 * own scene, subscribes before the call whose events it wants, and compares the recorded values
 * with an expected list. Time passes only through Scene::Tick, 60 ticks to the second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/store/preference_store.h"
#include "game/core/counter.h"
#include "game/core/high_score.h"
#include "game/core/timed_combo_counter.h"
#include "game/persistence/preferences_controller.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

// Every value an event raised, in order.
struct Heard {
  std::vector<int> values;
  Connection connection;
  // The handler captures this, so a Heard must stay where it was built. The connection is declared
  // after the values and is therefore destroyed before them.
  explicit Heard(Event<int>& event) : connection(event.Subscribe([this](int v) { values.push_back(v); })) {}
};

TEST(Counter, RaisesTheChangeThenTheDirectionAndNothingForTheSameValue) {
  Scene scene;
  Counter& counter = scene.CreateObject("Counter").AddComponent<Counter>();
  Heard changed(counter.onValueChanged), up(counter.onValueUp), down(counter.onValueDown);
  // The value goes 0, 5, 3, 7. Setting 5 again and adding 0 change nothing and raise no event.
  EXPECT_TRUE(counter.SetValue(5));
  EXPECT_FALSE(counter.SetValue(5));
  counter.Add(0);
  counter.Subtract(2);
  counter.Subtract(-4);  // a negative subtraction climbs
  EXPECT_EQ(changed.values, (std::vector<int>{5, 3, 7}));
  EXPECT_EQ(up.values, (std::vector<int>{5, 7}));
  EXPECT_EQ(down.values, (std::vector<int>{3}));
  EXPECT_EQ(static_cast<int>(counter), 7);
}

TEST(ScoreBuffer, ReportsOnceWhenLeftAloneSetReplacingAndAddSumming) {
  for (const bool summing : {false, true}) {
    SCOPED_TRACE(summing ? "Add" : "SetValue");
    Scene scene;
    ScoreBuffer& buffer = scene.CreateObject("Buffer").AddComponent<ScoreBuffer>();
    Heard rest(buffer.onRest);
    scene.Tick();
    for (int value : {5, 7}) {
      if (summing)
        buffer.Add(value);
      else
        buffer.SetValue(value);
      for (int tick = 0; tick < 60; ++tick) scene.Tick();  // one second: within the 2.6 s rest
    }
    EXPECT_TRUE(rest.values.empty());
    // With the 60 ticks of the last loop this makes 3 s since the 7 arrived, past the 2.6 s rest.
    // One report follows: 7 where the second value replaced the first, 12 where 5 and 7 were
    // summed.
    for (int tick = 0; tick < 120; ++tick) scene.Tick();
    EXPECT_EQ(rest.values, (std::vector<int>{summing ? 12 : 7}));
    EXPECT_EQ(buffer.LastValue(), 0) << "the buffer empties once it has reported";
  }
}

TEST(HighScore, KeepsTheBestInThePreferencesAndHidesUntilThereIsOne) {
  test::TempFolder folder;
  PreferenceStore store(folder.Path());
  Scene scene;
  auto& preferences = scene.CreateObject("Preferences").AddComponent<PreferencesController>(store);
  HighScore& best = scene.CreateObject("Best").AddComponent<HighScore>();
  best.SetSaveController(preferences);
  EXPECT_FALSE(best.Object().ActiveSelf()) << "nothing stored yet";

  Heard down(best.onValueDown);
  EXPECT_TRUE(best.SetValue(40));
  // A lower value is refused, yet onValueDown still reports the 30 that was tried; the stored best
  // stays 40.
  EXPECT_FALSE(best.SetValue(30));
  EXPECT_EQ(down.values, (std::vector<int>{30}));
  EXPECT_EQ(store.GetInt("Highscore", 0), 40);

  HighScore& reopened = scene.CreateObject("Best again").AddComponent<HighScore>();
  // Subscribed before the preferences are attached, because restoring the stored 40 itself raises
  // the change event.
  Heard shown(reopened.onValueChanged);
  reopened.SetSaveController(preferences);
  EXPECT_EQ(reopened.LastValue(), 40);
  EXPECT_EQ(shown.values, (std::vector<int>{40}));
  EXPECT_TRUE(reopened.Object().ActiveSelf());
}

TEST(TimedComboCounter, TheFirstAddStartsTheTimerLaterAddsClimbWithinLimitsAndTimeRunsOut) {
  Scene scene;
  TimedComboCounter& combo = scene.CreateObject("Combo").AddComponent<TimedComboCounter>();
  std::vector<bool> running;
  Connection onRunning = combo.onIsRunning.Subscribe([&](bool value) { running.push_back(value); });
  // The timer starts at 1 s and can hold 2 s; the combo starts at 1 and stops at 4. So 1 + 2 gives
  // 3, 3 + 5 is held at 4, and adding 5 s leaves 2 s.
  combo.Initialize(FloatSetting(1.0f, 0.0f, 2.0f), IntSetting(1, 1, 4));
  EXPECT_EQ(combo.AddComboScore(3), 1) << "starting the timer does not apply the add";
  EXPECT_EQ(combo.AddComboScore(2), 3);
  EXPECT_EQ(combo.AddComboScore(5), 4) << "held at the combo's maximum";
  combo.AddTime(5);
  EXPECT_FLOAT_EQ(combo.ComboTimer(), 2.0f) << "held at the time's maximum";
  // 130 ticks are a little over the 2 s on the timer. The limit ends the loop even if the combo
  // never stops.
  for (int tick = 0; tick < 130 && combo.IsRunning(); ++tick) scene.Tick();
  EXPECT_FALSE(combo.IsRunning());
  // The first false comes from Initialize, the true from the first add and the last false from the
  // timer running out.
  EXPECT_EQ(running, (std::vector<bool>{false, true, false}));
}

}  // namespace
}  // namespace gf
