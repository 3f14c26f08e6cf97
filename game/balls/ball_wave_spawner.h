#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/core/object_template.h"
#include "engine/core/ref.h"
#include "engine/core/routine.h"
#include "game/balls/aim_over_cells.h"
#include "game/core/game_behaviour.h"
#include "game/economy/big_value.h"
#include "game/persistence/wave_settings.h"

namespace gf {

class BallEmitter;
class GridCell;
class SaveStore;
class SceneObject;

// Runs the wave cycle. For each wave it draws the spawn settings, works out the score threshold, turns the
// emitter to the wave's angle and fires a ball every SpawnDelay seconds (FrenzySpawnDelay during a frenzy) until
// the game controller declares the wave completed; then it lets the wave run out for EndDelay seconds, waits for
// both shops to close and raises OnWaveFinished. The wave number, its settings and its threshold are saved, so a
// game reopened mid-wave continues that wave unchanged.
class BallWaveSpawner : public GameBehaviour {
 public:
  static constexpr std::string_view SAVEKEY_WAVE = "wave";
  static constexpr std::string_view SAVEKEY_WAVE_SETTINGS = "waveSettings";
  static constexpr std::string_view SAVEKEY_WAVE_SCORE_THRESHOLD = "waveScoreThreshold";

  // Raised once at the end of each wave's run, after isSpawning has gone false.
  Event<> OnWaveFinished;

  // Scene-set. Balls are made under root, at the emitter's position.
  Ref<SceneObject> root;
  Ref<BallEmitter> ballEmitter;
  // The ball of a theme without a ball template of its own (and of a scene without themes).
  ObjectTemplate defaultBallTemplate;
  // World units either side of a cell's centre within which a falling ball still strikes the shape there. Every
  // drawn aim is kept over a cell open in its wave (AimOverOpenCells), whatever the tuning's angles.
  float aimReach = 0.5f;

  // Whether the shop and the theme shop are open: each hands in its query when it is initialised. An empty
  // query reads as a closed shop.
  std::function<bool()> shopIsOpen;
  std::function<bool()> themeShopIsOpen;

  int CurrentWave() const { return currentWave_; }
  // The threshold in force: a hand-set one for the first waves, the computed one after.
  int64_t NextWaveScoreThreshold() const;
  bool IsPaused() const { return isPaused_; }
  // A wave routine is running.
  bool IsSpawning() const { return isSpawning_; }
  const WaveSettings& CurrentWaveSettings() const { return currentWaveSettings_; }
  // Where the current wave's balls start to fall (the muzzle turned to the wave's aim; a frenzy sweeps away
  // from it for a while), or none without a turret.
  std::optional<Vec2> WaveDropPoint() const;
  // Whether balls fired at this aim fall on the cell (within aimReach of its centre). False without a turret.
  bool AimStrikes(float aim, const GridCell& cell) const;
  const ObjectTemplate& BallTemplate() const { return ballTemplate_; }

  // Runs the current wave again with its settings, reusing a saved threshold. Ignored while a wave runs.
  void RepeatWave();
  // Runs the current wave with these settings; wave number, threshold and save stay as they are. Ignored while
  // a wave runs.
  void StartWave(const WaveSettings& waveSettings);
  // Advances to the next wave: new settings (the angle keeps its distance from the last one) and a threshold
  // from the board as it is now, all saved, then runs it. Ignored while a wave runs.
  void StartNextWave();
  // Suspends and resumes firing; the wave's delays keep running.
  void Pause() { isPaused_ = true; }
  void Play() { isPaused_ = false; }

  // Takes the ball template of the current ball theme; balls in play keep their look. Runs at initialisation and
  // on every change of theme.
  void UpdateBallTheme();

 protected:
  // Loads the saved wave, settings (or draws them) and threshold, and saves the settings. A restart ends the
  // wave routine still running from before.
  void OnInitialize() override;

 private:
  Routine SpawnWave();
  void BeginWave();
  WaveSettings GetRandomSettings(bool havePrevious) const;
  // The drawn aim, moved over a cell open in the current wave when its balls would fall beside every one.
  float AimOverOpenCell(float aim) const;
  // The turret as it stands in the scene, or none without an emitter on a pivot.
  std::optional<AimGeometry> TurretGeometry() const;
  void SpawnBall(int health, float scale);
  void UpdateThreshold();
  BigValue BoardEarnings() const;
  SaveStore* Store() const;

  bool isSpawning_ = false;
  int currentWave_ = 1;
  WaveSettings currentWaveSettings_;
  bool hasSettings_ = false;  // false until the first settings are loaded or drawn: the first angle is free
  int64_t nextWaveScoreThreshold_ = 0;
  bool isPaused_ = false;
  ObjectTemplate ballTemplate_;
  RoutineHandle waveRoutine_;
  Connection themeChanged_;
};

}  // namespace gf
