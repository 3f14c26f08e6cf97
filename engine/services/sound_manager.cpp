/*
 * Resolves a cue name to its category and that category's volume, then passes audible cues to the
 * output. Mute and the music switch are independent: muting stops cues and blocks new ones but
 * leaves the music loop alone. Cues must be registered before they can play.
 */
#include "engine/services/sound_manager.h"

#include <algorithm>

#include "engine/core/log.h"

namespace gf {

SoundManager::SoundManager(std::unique_ptr<SoundOutput> output) : output_(std::move(output)) {
  // A null output is replaced here, so the other methods use output_ without checking it.
  if (!output_) output_ = std::make_unique<QuietSoundOutput>();
  categoryVolumes_.emplace(std::string(kSoundFx), 1.f);
  categoryVolumes_.emplace(std::string(kMusic), 1.f);
}

void SoundManager::RegisterCue(std::string name, std::string category) {
  // An existing category keeps its volume. This must precede the next line, which moves category
  // away.
  categoryVolumes_.try_emplace(category, 1.f);
  cueCategories_[std::move(name)] = std::move(category);
}

std::string SoundManager::CategoryOf(std::string_view cue) const {
  auto it = cueCategories_.find(cue);
  return it == cueCategories_.end() ? std::string() : it->second;
}

void SoundManager::PlaySound(std::string_view cue) {
  auto it = cueCategories_.find(cue);
  if (it == cueCategories_.end()) {
    // Checked before the mute switch, so a misspelt cue is reported even while the sound is off.
    if (reportedUnknown_.emplace(cue).second) log::Error("Unknown sound cue '{}'", cue);
    return;
  }
  if (muted_) return;
  const float volume = GetCategoryVolume(it->second);
  if (volume <= 0) return;
  output_->PlayCue(cue, volume);
}

void SoundManager::SetMuted(bool muted) {
  // Only the change to muted stops cues; repeating it does nothing more.
  if (muted && !muted_) output_->StopCues();
  muted_ = muted;
}

void SoundManager::SetMusicEnabled(bool enabled) {
  musicEnabled_ = enabled;
  output_->SetMusic(musicEnabled_, GetCategoryVolume(kMusic));
}

float SoundManager::GetCategoryVolume(std::string_view category) const {
  auto it = categoryVolumes_.find(category);
  return it == categoryVolumes_.end() ? 1.f : it->second;
}

void SoundManager::SetCategoryVolume(std::string_view category, float volume) {
  // Out-of-range values are pulled in: 1.5 becomes 1 and -0.2 becomes 0.
  volume = std::clamp(volume, 0.f, 1.f);
  auto it = categoryVolumes_.find(category);
  if (it == categoryVolumes_.end())
    categoryVolumes_.emplace(std::string(category), volume);
  else
    it->second = volume;
  // Music is re-levelled at once, whereas other categories affect only cues played afterwards.
  if (category == kMusic) output_->SetMusic(musicEnabled_, volume);
}

void SoundManager::ApplyVolumeChange() {
  if (muted_) output_->StopCues();
  output_->SetMusic(musicEnabled_, GetCategoryVolume(kMusic));
}

size_t RecordingSoundOutput::CountOf(std::string_view cue) const {
  return static_cast<size_t>(
      std::count_if(played_.begin(), played_.end(), [&](const PlayedCue& played) { return played.cue == cue; }));
}

}  // namespace gf
