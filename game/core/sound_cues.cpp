/*
 * Keeps the game's sound cues in one constant table, which GameSoundCues lends out as a view and
 * RegisterGameSoundCues walks to register every entry, so both work from the same set.
 */
#include "game/core/sound_cues.h"

#include <array>
#include <string>

#include "engine/services/sound_manager.h"

namespace gf {
namespace {

constexpr std::string_view kFx = SoundManager::kSoundFx;

// The array takes its size from the entries, so adding a cue means adding one line here.
// ThemeUnlock is the only entry outside kFx.
constexpr std::array kCues{
    SoundCue{"GloopImpact", kFx},
    SoundCue{"TurretShot", kFx},
    SoundCue{"TurretFrenzy", kFx},
    SoundCue{"ShapeMove", kFx},
    SoundCue{"Merge", kFx},
    SoundCue{"Sell", kFx},
    SoundCue{"Purchase", kFx},
    SoundCue{"PopupToggle", kFx},
    SoundCue{"Whoosh", kFx},
    SoundCue{"ButtonClick", kFx},
    SoundCue{"ButtonPress", kFx},
    SoundCue{"Roulette", kFx},
    SoundCue{"LevelUp", kFx},
    SoundCue{"Coin", kFx},
    SoundCue{"Earning", kFx},
    SoundCue{"GemHit", kFx},
    SoundCue{"GemPop", kFx},
    SoundCue{"Kickstart", kFx},
    SoundCue{"Discount", kFx},
    SoundCue{"Cancel", kFx},
    SoundCue{"CurrencyBoost", kFx},
    SoundCue{"LevelComplete", kFx},
    SoundCue{"ThemeUnlock", kJingleSoundCategory},
};

}  // namespace

// The view points into static storage, so callers may keep it.
std::span<const SoundCue> GameSoundCues() { return kCues; }

void RegisterGameSoundCues(SoundManager& sound) {
  for (const SoundCue& cue : kCues) sound.RegisterCue(std::string(cue.name), std::string(cue.category));
}

}  // namespace gf
