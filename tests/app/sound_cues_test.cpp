// The game's cue list is what the session registers; the window synthesises sounds by the same names. A cue
// missing on either side is a silent sound or an "Unknown sound cue" error at play time.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/log.h"
#include "engine/services/sound_manager.h"
#include "game/core/sound_cues.h"

#ifdef GLOOPFALL_HAS_WINDOW
#include "render/sound/sound_bank.h"
#endif

namespace gf {
namespace {

TEST(SoundCues, EveryGameCueIsKnownWithoutAWindowAndTheJingleEscapesTheEffectsVolume) {
  SoundManager sound(std::make_unique<QuietSoundOutput>());
  RegisterGameSoundCues(sound);
  log::Capture capture;
  for (const SoundCue& cue : GameSoundCues()) {
    sound.PlaySound(cue.name);
    EXPECT_EQ(sound.CategoryOf(cue.name), cue.category);
  }
  EXPECT_FALSE(capture.Contains("Unknown sound cue"));
  EXPECT_EQ(sound.CategoryOf("ThemeUnlock"), kJingleSoundCategory);
  EXPECT_NE(kJingleSoundCategory, SoundManager::kSoundFx);
}

#ifdef GLOOPFALL_HAS_WINDOW
TEST(SoundCues, TheWindowSynthesisesExactlyTheGameCuesInTheirCategories) {
  std::map<std::string, std::string> game;
  for (const SoundCue& cue : GameSoundCues()) game.emplace(cue.name, cue.category);
  std::map<std::string, std::string> synthesised;
  for (const CueRecipe& recipe : CueRecipes()) synthesised.emplace(recipe.name, recipe.category);
  EXPECT_EQ(synthesised, game);
}
#endif

}  // namespace
}  // namespace gf
