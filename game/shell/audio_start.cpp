#include "game/shell/audio_start.h"

#include "engine/services/sound_manager.h"
#include "engine/store/preference_store.h"

namespace gf {

void AudioStart::Start() {
  // A front end without sound has nothing to apply the settings to.
  if (!sound) return;
  const auto stored = [this](std::string_view key) { return preferences ? preferences->GetInt(key, 1) : 1; };
  const int32_t soundValue = stored(SAVEKEY_SOUND_ENABLED);
  const int32_t musicValue = stored(SAVEKEY_MUSIC_ENABLED);
  sound->SetMusicEnabled(musicValue != 0);
  sound->SetMuted(soundValue == 0);
  sound->ApplyVolumeChange();
}

}  // namespace gf
