/*
 * Takes the turret frenzy from its offer to the end of its cooldown. A press on the button asks
 * for a rewarded ad from the scripted network; a watched ad starts the frenzy in the emitter,
 * which counts down while it fires faster, the animator swings the turret and the button's object
 * shows the time left. The end of the frenzy starts the cooldown and turns the turret to the
 * latest wave's angle. The fixture fixes the durations and delays, so the tests can name exact
 * times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/sprite_renderer.h"
#include "engine/services/analytics_recorder.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "wave_scene.h"

namespace gf {
namespace {

using test::WaveScene;

// Wave 3 under way, nothing completes it, and the scripted network fills rewarded ads.
struct FrenzyGame : WaveScene {
  // Everything up to Initialize is input to it: the ad answer, the settings and the saved wave,
  // from which the game resumes. A setting changed after that call may come too late for the wave
  // already built.
  explicit FrenzyGame(int wave = 3, ScriptedAdAnswer ads = ScriptedAdAnswer::Complete) {
    network->SetDefaultAnswer(ads);
    settings.PredefinedWaveThresholds = {};
    settings.WaveSettings.MinScoreThresholdWave = IntSetting(1, 1, 100);
    settings.WaveSettings.MinScoreThreshold = IntSetting(1'000'000, 0, 1'000'000);
    settings.TurretFrenzySettings.FrenzyDuration = IntSetting(30, 5, 120);
    settings.TurretFrenzySettings.FrenzyRotationSeconds = FloatSetting(1.5f, 0.5f, 5);
    settings.TurretFrenzySettings.FrenzySpawnDelay = FloatSetting(0.1f, 0.05f, 0.5f);
    settings.TurretFrenzySettings.FrenzyCooldown = FloatSetting(10, 0, 600);
    // A wave draws its aim between 10 and 30 degrees, while the frenzy swings over the full 30 to
    // both sides.
    settings.WaveSettings.BallSpawnSettings.SpawnerHalfAngle = {10, 30};
    FixDelays(0.5f, 0.5f, 0.5f);
    store->SaveInt(BallWaveSpawner::SAVEKEY_WAVE, wave);
    Initialize();
    // Two frames, so the button has updated its visibility before a test reads it.
    Tick(2);
  }
  SceneObject& ButtonObject() const { return *scene.FindByName("FrenzyButtonUI.button"); }
  bool ButtonShown() const { return ButtonObject().ActiveSelf(); }
  // Fires the click event itself, without going through pointer input.
  void Press() { ButtonObject().GetComponent<Button>()->onClick.Invoke(); }
  TextLabel& Countdown() const { return *scene.FindByName("FrenzyButtonUI.timerText")->GetComponent<TextLabel>(); }
  float TurretAngle() const { return scene.FindByName("Turret.pivot")->Rotation(); }
  size_t FrenzyEvents() const {
    size_t count = 0;
    // The recorder holds several kinds of event; get_if gives null for those that are not design
    // events, and only the exact id is counted.
    for (const auto& event : analytics.Events())
      if (auto* design = std::get_if<DesignEvent>(&event);
          design && design->eventId == "RewardedVideos:Complete:Frenzy")
        ++count;
    return count;
  }
  // Presses the button and plays the ad to its end.
  void StartFrenzyByAd() {
    Press();
    ASSERT_TRUE(TickUntil([&] { return emitter->IsFrenzy(); }, 1));
  }
};

TEST(Frenzy, TheButtonOffersItFromWaveThreeWhileAnAdIsReady) {
  {
    FrenzyGame early(2);
    early.TickSeconds(1);
    EXPECT_FALSE(early.ButtonShown()) << "waves 1 and 2";
  }
  {
    FrenzyGame game;
    EXPECT_TRUE(game.ButtonShown());
    EXPECT_FALSE(game.Countdown().Object().ActiveSelf()) << "the countdown shows only during a frenzy";
  }
  {
    FrenzyGame noAds(3, ScriptedAdAnswer::None);
    noAds.TickSeconds(1);
    EXPECT_FALSE(noAds.ButtonShown()) << "no rewarded ad ready";
  }
}

TEST(Frenzy, AWatchedAdStartsItAndAFailedOneLeavesNothing) {
  FrenzyGame game;
  // Applies to the next ad only. The ad played further down gets the default answer again and
  // completes.
  game.network->AnswerNext(ScriptedAdAnswer::Cancel);
  game.Press();
  EXPECT_FALSE(game.ButtonShown()) << "hidden while the ad runs";
  game.TickSeconds(0.5);
  EXPECT_FALSE(game.emitter->IsFrenzy());
  // Without a frenzy there is no end to start a cooldown, which is why the button can come back
  // within a second.
  EXPECT_FALSE(game.frenzyButton->IsCooldown());
  EXPECT_EQ(game.FrenzyEvents(), 0u);
  game.TickSeconds(0.5);
  EXPECT_TRUE(game.ButtonShown()) << "offered again";

  game.StartFrenzyByAd();
  EXPECT_EQ(game.FrenzyEvents(), 1u);
  EXPECT_EQ(game.sounds->CountOf("TurretFrenzy"), 1u);
  EXPECT_FLOAT_EQ(game.emitter->TimeRemaining(), 30);
  game.Tick();
  EXPECT_FALSE(game.ButtonShown());
  EXPECT_TRUE(game.Countdown().Object().ActiveSelf());
  // One frame leaves about 29.98 s, and the label drops the fraction, so it reads 29 and not 30.
  EXPECT_EQ(game.Countdown().text, "00:29") << "as soon as any frenzy time has run";
}

TEST(Frenzy, TheTurretSweepsItsWholeRangeFiresFasterAndWearsTheFrenzyTint) {
  FrenzyGame game;
  SpriteRenderer& base = *game.scene.FindByName("Turret")->GetComponent<SpriteRenderer>();
  const Color ownColour = base.color;
  // The first two seconds cover the start of the wave; the count over the next two sees steady
  // firing, 2 / 0.5 = 4 balls.
  game.TickSeconds(2);
  const size_t normalShots = game.Shots();
  game.TickSeconds(2);
  EXPECT_EQ(game.Shots() - normalShots, 4u) << "every 0.5 s outside a frenzy";

  game.StartFrenzyByAd();
  EXPECT_EQ(base.color, Color::FromHex(0xff6b6b));
  // The opening swing to +30 (1.5 s), then +30 to -30 and back, 1.5 s each way.
  game.TickSeconds(1.55);
  EXPECT_NEAR(game.TurretAngle(), 30, 0.5f);
  // Starting values outside the swing on the opposite side, so the first frame replaces both.
  float lowest = 90;
  float highest = -90;
  const size_t before = game.Shots();
  for (int frame = 0; frame < 180; ++frame) {
    game.Tick();
    lowest = std::min(lowest, game.TurretAngle());
    highest = std::max(highest, game.TurretAngle());
  }
  EXPECT_NEAR(lowest, -30, 0.5f);
  EXPECT_NEAR(highest, 30, 0.5f);
  // 3 s at one ball per 0.1 s makes 30. Two either way are allowed, as shots fall on whole frames.
  EXPECT_NEAR(static_cast<double>(game.Shots() - before), 30, 2) << "one ball every 0.1 s for 3 s";

  ASSERT_TRUE(game.TickUntil([&] { return !game.emitter->IsFrenzy(); }, 30));
  EXPECT_EQ(base.color, ownColour);
  // 3 s is as long as a full swing there and back, so a turret that was still swinging would
  // hardly go unnoticed.
  game.TickSeconds(3);
  EXPECT_NEAR(game.TurretAngle(), game.spawner->CurrentWaveSettings().EmitterAngle, 0.01f) << "no swing after the end";
}

TEST(Frenzy, TheCountdownStandsStillWhileFiringIsHeldAndEndsOnceBelowZero) {
  FrenzyGame game;
  game.StartFrenzyByAd();
  game.TickSeconds(10);
  const float left = game.emitter->TimeRemaining();
  EXPECT_NEAR(left, 20, 0.05f);
  game.spawner->Pause();
  const float angleBefore = game.TurretAngle();
  game.TickSeconds(5);
  // Compared exactly, not nearly: while firing is paused not even one frame may be taken off.
  EXPECT_EQ(game.emitter->TimeRemaining(), left) << "the level-up screen holds the frenzy time";
  EXPECT_NE(game.TurretAngle(), angleBefore) << "the swing keeps moving";
  game.spawner->Play();

  ASSERT_TRUE(game.TickUntil([&] { return game.emitter->TimeRemaining() <= 5.0f; }, 20));
  game.Tick();
  EXPECT_TRUE(game.tweens.IsTweening(game.Countdown().Object())) << "the last seconds' tween";
  // Below one second the dropped fraction makes the label read 00:00, although the frenzy is still
  // running.
  ASSERT_TRUE(game.TickUntil([&] { return game.emitter->TimeRemaining() < 1; }, 5));
  game.Tick();
  EXPECT_EQ(game.Countdown().text, "00:00");
  EXPECT_TRUE(game.emitter->IsFrenzy());
  ASSERT_TRUE(game.TickUntil([&] { return !game.emitter->IsFrenzy(); }, 2));
  EXPECT_LT(game.emitter->TimeRemaining(), 0) << "it ends on the first frame below zero, not at zero";
  game.Tick();
  EXPECT_FALSE(game.Countdown().Object().ActiveSelf());
}

TEST(Frenzy, EveryFrenzyEndStartsTheCooldownThatHidesTheButton) {
  FrenzyGame game;
  game.StartFrenzyByAd();
  // 31 s gives the 30 s frenzy a little room. The wait stops on the frame the frenzy ends, so the
  // 9.9 s and 0.2 s below count from the start of the 10 s cooldown.
  ASSERT_TRUE(game.TickUntil([&] { return !game.emitter->IsFrenzy(); }, 31));
  EXPECT_TRUE(game.frenzyButton->IsCooldown());
  game.TickSeconds(9.9);
  EXPECT_FALSE(game.ButtonShown()) << "a 10 s cooldown";
  game.TickSeconds(0.2);
  EXPECT_FALSE(game.frenzyButton->IsCooldown());
  EXPECT_TRUE(game.ButtonShown());
}

TEST(Frenzy, ANewWavesTurnWaitsForTheFrenzyToEnd) {
  FrenzyGame game;
  const float firstAngle = game.spawner->CurrentWaveSettings().EmitterAngle;
  game.StartFrenzyByAd();
  // The points needed for this wave are out of reach, so it is completed by hand. The next wave
  // begins within 3 s, long before the 30 s frenzy is over.
  game.CompleteWave();
  ASSERT_TRUE(game.TickUntil([&] { return game.spawner->CurrentWave() == 4; }, 3));
  const float newAngle = game.spawner->CurrentWaveSettings().EmitterAngle;
  // The check at the end means something only if the two waves drew different angles; with equal
  // ones a turret that ignored the new wave would pass.
  EXPECT_NE(newAngle, firstAngle);
  EXPECT_EQ(game.emitter->TargetAngle(), newAngle);
  EXPECT_TRUE(game.animator->IsFrenzying()) << "the new wave does not stop the swing";

  ASSERT_TRUE(game.TickUntil([&] { return !game.emitter->IsFrenzy(); }, 31));
  // Leaves time for the turn itself, as the turret may be anywhere in its swing when the frenzy
  // ends.
  game.TickSeconds(0.6);
  EXPECT_NEAR(game.TurretAngle(), newAngle, 0.01f) << "the end turns the turret to the latest wave's angle";
}

}  // namespace
}  // namespace gf
