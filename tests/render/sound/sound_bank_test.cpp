/*
 * Checks the sounds at two levels. The SoundBank tests synthesise samples and measure them
 * directly, with no audio device involved. The SoundOutput tests go through playback: one forces
 * the device to fail and expects a quiet replacement, the other opens the real mixer on offscreen
 * drivers and counts busy channels. The driver is chosen by an environment variable shared by the
 * whole process, so the failing test puts the old value back.
 */
#include "render/sound/sound_bank.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/core/log.h"
#include "render/offscreen_drivers.h"
#include "render/sound/mixer_sound_output.h"

namespace gf {
namespace {

TEST(SoundBank, EveryCueIsAudibleUnclippedAndShort) {
  std::set<std::string> names;
  for (const CueRecipe& recipe : CueRecipes()) {
    SCOPED_TRACE(recipe.name);
    // The insertion reports false for a name already in the set. The same set serves the list of
    // required cues below.
    EXPECT_TRUE(names.insert(recipe.name).second) << "named twice";
    const std::vector<synth::Samples> takes = recipe.takes();
    ASSERT_FALSE(takes.empty());
    for (const synth::Samples& take : takes) {
      EXPECT_GT(synth::Rms(take), 0.02f);
      EXPECT_LE(synth::Peak(take), 1.f);
      const float limit = recipe.name == "LevelComplete" || recipe.name == "ThemeUnlock" ? 2.f : kShortCueSeconds;
      EXPECT_GT(synth::Seconds(take), 0.01f);
      EXPECT_LE(synth::Seconds(take), limit);
      // Starts and ends at rest, so nothing clicks.
      EXPECT_LT(std::abs(take.front()), 0.01f);
      EXPECT_LT(std::abs(take.back()), 0.01f);
    }
  }
  // Cues the game must have; recipes beyond these are allowed.
  for (const char* cue : {"GloopImpact", "TurretShot",  "TurretFrenzy",  "ShapeMove",  "Merge",         "Sell",
                          "Purchase",    "PopupToggle", "ButtonClick",   "LevelUp",    "LevelComplete", "Coin",
                          "Whoosh",      "Earning",     "GemHit",        "GemPop",     "Kickstart",     "Discount",
                          "Roulette",    "Cancel",      "CurrencyBoost", "ThemeUnlock"})
    EXPECT_TRUE(names.count(cue)) << cue;
}

TEST(SoundBank, OftenHeardCuesHaveDistinctTakes) {
  for (const CueRecipe& recipe : CueRecipes()) {
    if (recipe.name != "GloopImpact") continue;
    const auto takes = recipe.takes();
    // Stops the test here if there are too few takes, since the next line indexes the first two.
    ASSERT_GE(takes.size(), 3u);
    EXPECT_NE(takes[0], takes[1]);
  }
}

// The equality works both ways: ThemeUnlock must be outside the "Sound FX" category and each other
// cue must be in it.
TEST(SoundBank, ThemeUnlockStaysAudibleWhenEffectsAreSilenced) {
  for (const CueRecipe& recipe : CueRecipes())
    EXPECT_EQ(recipe.category == "Sound FX", recipe.name != "ThemeUnlock") << recipe.name;
}

TEST(SoundBank, MusicLoopIsLongQuietAndSeamless) {
  const synth::Samples loop = SynthesizeMusicLoop();
  EXPECT_GT(synth::Seconds(loop), 4.f);
  EXPECT_LT(synth::Seconds(loop), 30.f);
  EXPECT_GT(synth::Rms(loop), 0.02f);
  EXPECT_LE(synth::Peak(loop), 0.4f);
  // The wrap from the last sample to the first is no bigger a step than the music takes anyway.
  float largestStep = 0;
  // With a largest step of 0.04, for example, the wrap below may be up to 0.06.
  for (size_t i = 1; i < loop.size(); ++i) largestStep = std::max(largestStep, std::abs(loop[i] - loop[i - 1]));
  EXPECT_LE(std::abs(loop.front() - loop.back()), largestStep * 1.5f);
}

TEST(SoundOutput, QuietWhenNoAudioDeviceOpens) {
  const char* previous = std::getenv("SDL_AUDIODRIVER");
  // Copied before setenv, which may overwrite the storage that getenv points into. An unset
  // variable is remembered by the null pointer, so that it can be unset again.
  const std::string saved = previous ? previous : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  log::Capture capture;
  std::unique_ptr<SoundManager> manager = CreateSoundManager();
  if (previous)
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
  else
    unsetenv("SDL_AUDIODRIVER");
  EXPECT_NE(dynamic_cast<QuietSoundOutput*>(&manager->Output()), nullptr);
  EXPECT_TRUE(capture.Contains("No audio device"));
  // The game carries on: every cue is known and playing them is harmless.
  EXPECT_TRUE(manager->HasCue("GloopImpact"));
  manager->PlaySound("GloopImpact");
  manager->ApplyVolumeChange();
}

TEST(SoundOutput, MixerPlaysCuesAndHoldsBackFloods) {
  testing::UseOffscreenDrivers();
  std::string problem;
  std::unique_ptr<MixerSoundOutput> mixer = MixerSoundOutput::Open(&problem);
  ASSERT_TRUE(mixer) << problem;
  mixer->WaitUntilReady();
  ASSERT_TRUE(mixer->Ready());
  for (int i = 0; i < 50; ++i) mixer->PlayCue("GloopImpact", 1);
  // A flood of the same cue in one frame starts it once; the restart interval holds back the rest.
  EXPECT_EQ(Mix_Playing(-1), 1);
  // A different cue is not held back by the interval of the first, so a second channel starts.
  mixer->PlayCue("Merge", 0.5f);
  EXPECT_EQ(Mix_Playing(-1), 2);
  mixer->SetMusic(true, 0.4f);
  // Music takes channel 0, while -1 in the other checks counts all busy channels, music included.
  EXPECT_EQ(Mix_Playing(0), 1);
  mixer->StopCues();
  EXPECT_EQ(Mix_Playing(-1), 1);  // the music plays on
  mixer->SetMusic(false, 0.4f);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

}  // namespace
}  // namespace gf
