#pragma once

#include <string_view>

#include "engine/core/component.h"

namespace gf {

class PreferenceStore;
class SoundManager;

// Applies the player's stored sound and music switches to the sound manager as the game starts: the music plays
// unless "settingMusicEnabled" holds 0, the sound is muted only when "settingSoundEnabled" holds 0, so a player
// who never touched the settings hears both.
class AudioStart : public Component {
 public:
  static constexpr std::string_view SAVEKEY_SOUND_ENABLED = "settingSoundEnabled";  // int, 1 on / 0 off
  static constexpr std::string_view SAVEKEY_MUSIC_ENABLED = "settingMusicEnabled";  // int, 1 on / 0 off

  // Borrowed services. Without a sound manager nothing is applied; without a preference store both are on.
  PreferenceStore* preferences = nullptr;
  SoundManager* sound = nullptr;

 protected:
  void Start() override;
};

}  // namespace gf
