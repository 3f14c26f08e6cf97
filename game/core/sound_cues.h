#pragma once

#include <span>
#include <string_view>

namespace gf {

class SoundManager;

// A sound the game plays by name, and the volume category it belongs to.
struct SoundCue {
  std::string_view name;
  std::string_view category;
};

// The category of the theme-unlock jingle, which must keep sounding while the presentation mutes "Sound FX".
inline constexpr std::string_view kJingleSoundCategory = "Jingles";

// Every cue the game plays. The window synthesises a sound for each; without a window they are still known, so
// that playing one is never reported as an unknown cue.
std::span<const SoundCue> GameSoundCues();

// Makes every game cue known to the sound manager, in its category.
void RegisterGameSoundCues(SoundManager& sound);

}  // namespace gf
