/*
 * Checks how a sound manager turns cue names, category volumes, the mute flag and the music switch
 * into calls on its output. The fixture hands a recording output to the manager and keeps a raw
 * pointer to it, so a test acts through the manager and then reads what arrived at the other end.
 * Registration comes first, because a cue that was not registered is logged instead of played. The
 * last test passes no output and looks at the replacement.
 */
#include "engine/services/sound_manager.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace gf {
namespace {

struct Sounds : ::testing::Test {
  RecordingSoundOutput* output = nullptr;
  std::unique_ptr<SoundManager> manager;
  void SetUp() override {
    auto recording = std::make_unique<RecordingSoundOutput>();
    // Take the pointer before the move below empties the unique_ptr. The manager owns the output
    // from then on, so this pointer is good only while the manager lives.
    output = recording.get();
    manager = std::make_unique<SoundManager>(std::move(recording));
    manager->RegisterCue("GloopImpact");
    manager->RegisterCue("ThemeUnlock", "Jingles");
  }
};

TEST_F(Sounds, StartsWithSoundOnMusicEnabledAndFullVolumes) {
  EXPECT_FALSE(manager->IsMuted());
  EXPECT_TRUE(manager->IsMusicEnabled());
  EXPECT_EQ(manager->GetCategoryVolume(SoundManager::kSoundFx), 1);
  EXPECT_EQ(manager->CategoryOf("GloopImpact"), "Sound FX");
  EXPECT_EQ(manager->CategoryOf("ThemeUnlock"), "Jingles");
}

TEST_F(Sounds, PlaysAKnownCueAtItsCategoryVolume) {
  manager->SetCategoryVolume(SoundManager::kSoundFx, 0.25f);
  manager->PlaySound("GloopImpact");
  ASSERT_EQ(output->Played().size(), 1u);
  EXPECT_EQ(output->Played()[0].cue, "GloopImpact");
  EXPECT_FLOAT_EQ(output->Played()[0].volume, 0.25f);
}

TEST_F(Sounds, UnknownCueIsLoggedOnceAndNotPlayed) {
  log::Capture capture;
  manager->PlaySound("NoSuchCue");
  // The repeat is the point: two requests for the same missing cue must leave one log entry, not
  // two.
  manager->PlaySound("NoSuchCue");
  EXPECT_TRUE(output->Played().empty());
  EXPECT_EQ(capture.Count("Unknown sound cue 'NoSuchCue'"), 1u);
}

TEST_F(Sounds, MutingSilencesWhatSoundsAndWhatComes) {
  manager->SetMuted(true);
  EXPECT_EQ(output->StopCount(), 1);
  manager->PlaySound("GloopImpact");
  manager->PlaySound("ThemeUnlock");
  EXPECT_TRUE(output->Played().empty());
  // Unmuting does not replay what was asked for while muted: GloopImpact is requested twice in
  // this test but counted once.
  manager->SetMuted(false);
  manager->PlaySound("GloopImpact");
  EXPECT_EQ(output->CountOf("GloopImpact"), 1u);
}

TEST_F(Sounds, SilencedEffectsLeaveOtherCategoriesAudible) {
  const float saved = manager->GetCategoryVolume(SoundManager::kSoundFx);
  manager->SetCategoryVolume(SoundManager::kSoundFx, 0);
  manager->PlaySound("GloopImpact");
  manager->PlaySound("ThemeUnlock");
  EXPECT_EQ(output->CountOf("GloopImpact"), 0u);
  EXPECT_EQ(output->CountOf("ThemeUnlock"), 1u);
  manager->SetCategoryVolume(SoundManager::kSoundFx, saved);
  manager->PlaySound("GloopImpact");
  EXPECT_EQ(output->CountOf("GloopImpact"), 1u);
}

TEST_F(Sounds, VolumesAreClampedAndUnknownCategoriesReadFull) {
  // No cue was registered under this category, yet its volume can be set and is held to 0..1: 3
  // becomes 1 and -1 becomes 0.
  manager->SetCategoryVolume("Voices", 3);
  EXPECT_EQ(manager->GetCategoryVolume("Voices"), 1);
  manager->SetCategoryVolume("Voices", -1);
  EXPECT_EQ(manager->GetCategoryVolume("Voices"), 0);
  EXPECT_EQ(manager->GetCategoryVolume("Nowhere"), 1);
}

TEST_F(Sounds, MusicSwitchAndVolumeReachTheOutput) {
  manager->ApplyVolumeChange();
  EXPECT_TRUE(output->MusicPlaying());
  manager->SetMusicEnabled(false);
  EXPECT_FALSE(output->MusicPlaying());
  manager->SetMusicEnabled(true);
  // No ApplyVolumeChange follows, so the setters themselves must pass the switch and the volume on
  // to the output.
  manager->SetCategoryVolume(SoundManager::kMusic, 0.5f);
  EXPECT_TRUE(output->MusicPlaying());
  EXPECT_FLOAT_EQ(output->MusicVolume(), 0.5f);
}

TEST(SoundManagerWithoutOutput, FallsBackToQuiet) {
  SoundManager manager(nullptr);
  manager.RegisterCue("Merge");
  manager.PlaySound("Merge");
  manager.ApplyVolumeChange();
  // The pointer form of dynamic_cast gives null for another type, so this proves which class
  // stands in for the null output.
  EXPECT_NE(dynamic_cast<QuietSoundOutput*>(&manager.Output()), nullptr);
}

}  // namespace
}  // namespace gf
