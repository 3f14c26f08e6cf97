/*
 * Drives waves from start request to finish signal. StartWave, StartNextWave and RepeatWave settle
 * the wave's number, settings and threshold as each needs, then hand over to BeginWave, whose
 * routine SpawnWave fires the balls across many frames. The flag isSpawning_ ties them together:
 * while it is set, new requests are dropped, and it is cleared just before OnWaveFinished so that
 * a listener can start the next wave at once. Aims are drawn against the turret's geometry and the
 * cells open in currentWave_, so the number must be settled before any settings are drawn.
 */
#include "game/balls/ball_wave_spawner.h"
#include "game/persistence/saved_value_checks.h"

#include <cmath>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/store/save_store.h"

#include "game/balls/ball.h"
#include "game/balls/ball_emitter.h"
#include "game/balls/wave_settings_draw.h"
#include "game/balls/wave_threshold.h"
#include "game/board/draggable_shape.h"
#include "game/board/grid_cell.h"
#include "game/board/grid_controller.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/persistence/wave_settings_save_type.h"
#include "game/themes/theme_controller.h"

namespace gf {

SaveStore* BallWaveSpawner::Store() const { return gameController()->services.saveStore; }

void BallWaveSpawner::OnInitialize() {
  // A restart must not leave the previous run's wave firing alongside the one it is about to start.
  StopRoutine(waveRoutine_);
  // A routine stopped midway never reaches its own reset of this flag, and while it stayed set
  // every later start request would be ignored.
  isSpawning_ = false;
  const GameSettings& settings = gameSettings();
  SaveStore* store = Store();
  const std::optional<int32_t> savedWave =
      store ? LoadChecked<IntSaveType>(*store, SAVEKEY_WAVE, WaveProblem) : std::nullopt;
  currentWave_ = savedWave.value_or(settings.initialWave);
  const auto inRange = [&settings](const WaveSettings& saved) {
    return WaveSettingsProblem(saved, settings.WaveSettings);
  };
  const std::optional<WaveSettings> savedSettings =
      store ? LoadChecked<WaveSettingsSaveType>(*store, SAVEKEY_WAVE_SETTINGS, inRange) : std::nullopt;
  // The draw reads currentWave_ to find the open cells, so the wave is loaded first. On a restart
  // hasSettings_ is already true, and the previous run's angle still counts as the last one.
  currentWaveSettings_ = savedSettings ? *savedSettings : GetRandomSettings(hasSettings_);
  hasSettings_ = true;
  UpdateBallTheme();
  if (ThemeController* themes = gameController()->ThemeController)
    themeChanged_ = themes->OnThemeChanged.Subscribe([this] { UpdateBallTheme(); });
  UpdateThreshold();
  // Written at once, so that settings drawn just now are found again if the game closes during
  // this wave.
  if (store) store->Save<WaveSettingsSaveType>(SAVEKEY_WAVE_SETTINGS, currentWaveSettings_);
}

WaveSettings BallWaveSpawner::GetRandomSettings(bool havePrevious) const {
  const std::optional<float> previous =
      havePrevious ? std::optional<float>(currentWaveSettings_.EmitterAngle) : std::nullopt;
  WaveSettings drawn = DrawWaveSettings(gameSettings().WaveSettings, previous, Random::Shared());
  drawn.EmitterAngle = AimOverOpenCell(drawn.EmitterAngle);
  return drawn;
}

std::optional<AimGeometry> BallWaveSpawner::TurretGeometry() const {
  const BallEmitter* emitter = ballEmitter.Get();
  if (!emitter || !emitter->Object().Parent()) return std::nullopt;
  AimGeometry geometry;
  geometry.pivot = emitter->Object().Parent()->Position().XY();
  const Vec3 muzzle = emitter->Object().LocalPosition();
  // Only the length of the local offset matters, not its direction, so the result is the same at
  // any turn of the turret: an offset of (3, 4) gives 5.
  geometry.muzzleDistance = std::hypot(muzzle.x, muzzle.y);
  geometry.reach = aimReach;
  return geometry;
}

std::optional<Vec2> BallWaveSpawner::WaveDropPoint() const {
  const std::optional<AimGeometry> geometry = TurretGeometry();
  if (!geometry) return std::nullopt;
  return DropPoint(*geometry, currentWaveSettings_.EmitterAngle);
}

bool BallWaveSpawner::AimStrikes(float aim, const GridCell& cell) const {
  const std::optional<AimGeometry> geometry = TurretGeometry();
  // Only the horizontal distance counts, and the edge is included: with a reach of 0.5 and a cell
  // at x = 2, a drop at 2.5 strikes and one at 2.6 does not.
  return geometry && std::fabs(DropX(*geometry, aim) - cell.Object().Position().x) <= geometry->reach;
}

float BallWaveSpawner::AimOverOpenCell(float aim) const {
  const GridController* grid = gameController()->GridController;
  const std::optional<AimGeometry> turret = TurretGeometry();
  if (!turret || !grid) return aim;
  const AimGeometry& geometry = *turret;
  std::vector<float> openCellXs;
  for (const Ref<GridCell>& reference : grid->GridCells())
    if (const GridCell* cell = reference.Get(); cell && cell->UnlockWave() <= currentWave_)
      openCellXs.push_back(cell->Object().Position().x);
  const float fitted = AimOverOpenCells(aim, geometry, openCellXs);
  if (fitted != aim) log::Info("[WAVES] Aim {} falls beside every open cell; taking {}", aim, fitted);
  return fitted;
}

void BallWaveSpawner::UpdateBallTheme() {
  const ThemeController* themes = gameController() ? gameController()->ThemeController : nullptr;
  const ThemeController::BallTheme* theme = themes ? themes->GetCurrentBallTheme() : nullptr;
  // A missing controller, theme controller, theme or template all end in the default ball.
  ballTemplate_ = theme && theme->BallTemplate ? theme->BallTemplate : defaultBallTemplate;
}

int64_t BallWaveSpawner::NextWaveScoreThreshold() const {
  if (!gameController()) return nextWaveScoreThreshold_;
  return ThresholdInForce(gameSettings().PredefinedWaveThresholds, currentWave_, nextWaveScoreThreshold_);
}

BigValue BallWaveSpawner::BoardEarnings() const {
  BigValue sum;
  const ShapeController* shapes = gameController()->ShapeController;
  if (!shapes) return sum;
  // The cast gives null for an empty reference as well as for a shape of another type, so both add
  // nothing to the sum.
  for (const auto& shape : shapes->SpawnedShapes())
    if (const auto* paying = dynamic_cast<const DraggableShape*>(shape.Get())) sum = sum + BigValue(paying->Earning());
  return sum;
}

void BallWaveSpawner::UpdateThreshold() {
  SaveStore* store = Store();
  if (store) {
    // A stored threshold wins over a fresh one, so the goal does not move with the board when a
    // wave is resumed. SpawnWave deletes the key at the end of a wave; were it left, the next wave
    // would inherit the old goal.
    if (const std::optional<int64_t> saved =
            LoadChecked<LongSaveType>(*store, SAVEKEY_WAVE_SCORE_THRESHOLD, ThresholdProblem)) {
      nextWaveScoreThreshold_ = *saved;
      return;
    }
  }
  const WaveSettingsGroup& waves = gameSettings().WaveSettings;
  const float factor =
      ThresholdFactor(waves.BaseAverageScoreThreshold, waves.AverageScoreThresholdIncrement, currentWave_);
  nextWaveScoreThreshold_ =
      ComputeThreshold(BoardEarnings(), factor, currentWave_, waves.MinScoreThresholdWave, waves.MinScoreThreshold);
}

void BallWaveSpawner::StartWave(const WaveSettings& waveSettings) {
  if (isSpawning_) return;
  currentWaveSettings_ = waveSettings;
  hasSettings_ = true;
  BeginWave();
}

void BallWaveSpawner::StartNextWave() {
  if (isSpawning_) return;
  // The number goes up first because both the open cells for the new aim and the threshold factor
  // are worked out from it.
  currentWave_ += 1;
  currentWaveSettings_ = GetRandomSettings(hasSettings_);
  hasSettings_ = true;
  UpdateThreshold();
  if (SaveStore* store = Store()) {
    // The three values are one wave's state and are committed together, so that a new wave number
    // is not stored beside the old settings or threshold.
    SaveStore::Batch batch(*store);
    store->SaveInt(SAVEKEY_WAVE, currentWave_);
    store->Save<WaveSettingsSaveType>(SAVEKEY_WAVE_SETTINGS, currentWaveSettings_);
    store->SaveLong(SAVEKEY_WAVE_SCORE_THRESHOLD, nextWaveScoreThreshold_);
    batch.Commit();
  }
  BeginWave();
}

void BallWaveSpawner::RepeatWave() {
  if (isSpawning_) return;
  UpdateThreshold();
  BeginWave();
}

void BallWaveSpawner::BeginWave() {
  // The routine marks the spawner busy before its first wait, so a request made right after is ignored.
  waveRoutine_ = StartRoutine(SpawnWave());
}

Routine BallWaveSpawner::SpawnWave() {
  isSpawning_ = true;
  // The routine keeps its own copy across its waits, so the health, scale and delays stay the same
  // for the whole wave.
  const WaveSettings settings = currentWaveSettings_;
  // The turn starts before the delay, so it runs during StartDelay rather than adding to it.
  if (BallEmitter* emitter = ballEmitter.Get()) emitter->RotateTo(settings.EmitterAngle);
  co_await WaitSeconds(settings.StartDelay);
  while (true) {
    // Completion is tested before pausing, so a completed wave runs out even while firing is held.
    if (gameController()->WaveCompleted()) {
      co_await WaitSeconds(settings.EndDelay);
      break;
    }
    if (isPaused_) {
      co_await NextFrame{};
      continue;
    }
    SpawnBall(settings.SpawnHealth, settings.SpawnScale);
    // Fetched anew for each shot, as the emitter may have gone during a wait; balls are then still
    // made, without a recoil.
    BallEmitter* emitter = ballEmitter.Get();
    if (emitter) emitter->Shoot();
    // Asked after each shot, so a frenzy that starts during a wait changes the rate only from the
    // next shot on: with a SpawnDelay of 2 seconds and a frenzy beginning after 0.5, the next ball
    // still comes 1.5 seconds later.
    const bool frenzy = emitter && emitter->IsFrenzy();
    co_await WaitSeconds(frenzy ? static_cast<float>(gameSettings().TurretFrenzySettings.FrenzySpawnDelay)
                                : settings.SpawnDelay);
  }
  // Each shop is tested once per frame; a closed one costs no frame.
  const auto themeShopClosed = [this] { return !themeShopIsOpen || !themeShopIsOpen(); };
  const auto shopClosed = [this] { return !shopIsOpen || !shopIsOpen(); };
  if (!themeShopClosed()) co_await WaitUntil(themeShopClosed);
  if (!shopClosed()) co_await WaitUntil(shopClosed);
  // The finished wave's threshold goes in the same transaction as the next wave that replaces it.
  SaveStore::Batch batch(Store());
  // Must come before the event: a listener calling StartNextWave would otherwise load the old
  // threshold, and a later delete would erase the new one.
  if (SaveStore* store = Store()) store->DeleteKey(SAVEKEY_WAVE_SCORE_THRESHOLD);
  // Nothing after the event may touch this flag, since a listener may already have started a new
  // wave that set it again.
  isSpawning_ = false;
  OnWaveFinished.Invoke();
  batch.Commit();
}

void BallWaveSpawner::SpawnBall(int health, float scale) {
  if (!ballTemplate_) {
    log::Error("BallWaveSpawner on '{}' has no ball template", Object().Name());
    return;
  }
  // When no object can be made the shot is skipped, and the wave goes on at its usual pace.
  SceneObject* made = GetScene().Instantiate(ballTemplate_, root.Get());
  if (!made) return;
  if (BallEmitter* emitter = ballEmitter.Get()) made->SetPosition(emitter->Object().Position());
  made->SetRotation(0);
  Ball* ball = made->GetComponent<Ball>();
  if (!ball) {
    log::Error("Ball template '{}' has no Ball on its root", ballTemplate_.name);
    return;
  }
  ball->Initialize(*gameController());
  ball->SetOptions(health, scale, currentWave_);
}

}  // namespace gf
