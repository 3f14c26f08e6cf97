/*
 * Starts the audio component against stored preferences and checks that the sound manager ends up
 * in the matching state. Each row writes zero, one or two switches to a fresh folder, ticks the
 * scene once and reads back mute, music and the recorded output.
 */
#include "game/shell/audio_start.h"

#include <gtest/gtest.h>

#include <optional>

#include "engine/core/scene.h"
#include "engine/services/sound_manager.h"
#include "engine/store/preference_store.h"
#include "support/temp_folder.h"

namespace gf {
namespace {

struct StoredSwitches {
  // Empty means the key is never written, which differs from a stored 0: a missing switch counts
  // as on.
  std::optional<int> sound;
  std::optional<int> music;
  // The inverse of the stored sound switch: 0 for sound means muted.
  bool expectMuted;
  bool expectMusic;
};

class AudioStartTest : public ::testing::TestWithParam<StoredSwitches> {};

TEST_P(AudioStartTest, TheStoredSwitchesReachTheSoundManagerAsTheGameStarts) {
  const StoredSwitches& stored = GetParam();
  test::TempFolder folder;
  PreferenceStore preferences(folder.Path());
  if (stored.sound) preferences.SetInt("settingSoundEnabled", *stored.sound);
  if (stored.music) preferences.SetInt("settingMusicEnabled", *stored.music);
  auto output = std::make_unique<RecordingSoundOutput>();
  // Taken before the move, which hands over ownership but leaves the object where it is, so the
  // reference holds as long as the sound manager lives.
  RecordingSoundOutput& recorded = *output;
  SoundManager sound(std::move(output));
  // The opposite of what is expected, so nothing passes by default.
  sound.SetMuted(!stored.expectMuted);
  sound.SetMusicEnabled(!stored.expectMusic);

  Scene scene;
  auto& audio = scene.CreateObject("AudioStart").AddComponent<AudioStart>();
  // The component is already attached when its services are set, so it can use them only from the
  // tick onwards.
  audio.preferences = &preferences;
  audio.sound = &sound;
  scene.Tick();

  EXPECT_EQ(sound.IsMuted(), stored.expectMuted);
  EXPECT_EQ(sound.IsMusicEnabled(), stored.expectMusic);
  EXPECT_EQ(recorded.MusicPlaying(), stored.expectMusic) << "the music loop follows its switch";
}

INSTANTIATE_TEST_SUITE_P(Switches, AudioStartTest,
                         ::testing::Values(StoredSwitches{std::nullopt, std::nullopt, false, true},  // fresh install
                                           StoredSwitches{0, std::nullopt, true, true},
                                           StoredSwitches{std::nullopt, 0, false, false},
                                           StoredSwitches{1, 1, false, true}, StoredSwitches{0, 0, true, false},
                                           StoredSwitches{7, -1, false, true}));  // any non-zero is on

}  // namespace
}  // namespace gf
