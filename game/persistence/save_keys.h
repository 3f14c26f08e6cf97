#pragma once

// Every save-store and preference key of the game, grouped by the class that uses it.
//
// Each key belongs in a SAVEKEY_ constant of the class that reads and writes it. Those classes are not all
// written yet, so their keys wait here, in one struct per future owner; when the owner arrives it takes its
// constants over (or refers to these) and its struct here is deleted. Keep the literal strings exactly as they
// are: they name data already on players' devices.

#include <string>
#include <string_view>

namespace gf {

// ---- Save store ----

struct GameControllerSaveKeys {
  static constexpr std::string_view SAVEKEY_SCORE = "score";                 // BigValue
  static constexpr std::string_view SAVEKEY_FIRSTRUN = "firstRun";           // bool, existence only
  static constexpr std::string_view SAVEKEY_LOGIN = "lastTimeOnline";        // date-time
  static constexpr std::string_view SAVEKEY_TUTORIAL = "tutorialCompleted";  // bool
};

struct TutorialControllerSaveKeys {
  static constexpr std::string_view SAVEKEY_TUTORIAL_FRAME = "tutorialFrame";  // int
};

struct BallWaveSpawnerSaveKeys {
  static constexpr std::string_view SAVEKEY_WAVE = "wave";                                // int
  static constexpr std::string_view SAVEKEY_WAVE_SETTINGS = "waveSettings";               // WaveSettings
  static constexpr std::string_view SAVEKEY_WAVE_SCORE_THRESHOLD = "waveScoreThreshold";  // 64-bit int
};

struct ShapeControllerSaveKeys {
  static constexpr std::string_view SAVEKEY_SAVED_SHAPES = "savedShapes";               // ShapeSaveObject[]
  static constexpr std::string_view SAVEKEY_SAVED_SHAPES_GOLDEN = "savedShapesGolden";  // GoldenShapeSaveObject[]
  static constexpr std::string_view SAVEKEY_HIGHEST_RANK = "savedShapes_highestRank";   // int
};

struct ShopItemSaveKeys {
  // int; the rank in decimal follows ("SpawnedShapeCount_Rank0"). Rank 0 is shared with the shape spawner.
  static constexpr std::string_view SAVEKEY_SPAWNED_SHAPE_COUNT = "SpawnedShapeCount_Rank";
  static std::string SpawnedShapeCountKey(int rank) {
    return std::string(SAVEKEY_SPAWNED_SHAPE_COUNT) + std::to_string(rank);
  }
};

struct ShapeSpawnerSaveKeys {
  // int, never written: the count of rank-0 purchases stored by earlier versions.
  static constexpr std::string_view SAVEKEY_SHAPES_BOUGHT = "shapesBought";
};

struct ShopControllerSaveKeys {
  static constexpr std::string_view SAVEKEY_SHOP_OPENED = "shopOpened";                      // bool
  static constexpr std::string_view SAVEKEY_MASS_DISCOUNT_END = "massDiscountEnd";           // date-time
  static constexpr std::string_view SAVEKEY_FREE_SHAPE_COOLDOWN = "freeShapeCooldownStart";  // date-time
  // bool; the shop entry index in decimal follows ("unlockAnimPlayed_3").
  static constexpr std::string_view SAVEKEY_UNLOCK_ANIM_PLAYED = "unlockAnimPlayed_";
  static std::string UnlockAnimPlayedKey(int entryIndex) {
    return std::string(SAVEKEY_UNLOCK_ANIM_PLAYED) + std::to_string(entryIndex);
  }
};

struct GemCounterSaveKeys {
  static constexpr std::string_view SAVEKEY_GEMS = "currentGems";  // int
};

struct ThemeControllerSaveKeys {
  static constexpr std::string_view SAVEKEY_CURRENT_THEME = "currentTheme";  // string
  // bool, existence only; the theme name follows ("themeUnlocked_Default").
  static constexpr std::string_view SAVEKEY_THEME_UNLOCKED = "themeUnlocked_";
  static std::string ThemeUnlockedKey(std::string_view themeName) {
    return std::string(SAVEKEY_THEME_UNLOCKED) + std::string(themeName);
  }
};

struct OfflineEarningsSaveKeys {
  static constexpr std::string_view SAVEKEY_IDLE_EARNING_START = "idleEarningStartTime";  // date-time
};

struct CurrencyDoublerSaveKeys {
  static constexpr std::string_view SAVEKEY_BOOST_TIME_REMAINING = "boostTimeRemaining";  // float seconds
  static constexpr std::string_view SAVEKEY_BOOST_TIME_STARTED = "boostTimeStarted";      // date-time
};

// ---- Preference store ----

struct AudioStartPreferenceKeys {
  static constexpr std::string_view SAVEKEY_SOUND_ENABLED = "settingSoundEnabled";  // int, 1 on / 0 off
  static constexpr std::string_view SAVEKEY_MUSIC_ENABLED = "settingMusicEnabled";  // int, 1 on / 0 off
};

struct GameControllerPreferenceKeys {
  static constexpr std::string_view SAVEKEY_RUNS = "Runs";  // int, through saveGame
};

struct RateUsPreferenceKeys {
  static constexpr std::string_view SAVEKEY_REQUEST_COUNT = "rateUsRequestCount";  // int
  static constexpr std::string_view SAVEKEY_ENABLED = "rateUsEnabled";             // int, 1 / 0
  static constexpr std::string_view SAVEKEY_TRIES = "rateUsTries";                 // int
};

struct HighScorePreferenceKeys {
  // int; the counter's configured key, this one unless the scene names another.
  static constexpr std::string_view SAVEKEY_DEFAULT_HIGHSCORE = "Highscore";
};

}  // namespace gf
