/*
 * Runs the game scene from start-up through its waves. Start checks the core references, records
 * the login and first-run flag, and calls Restart, which restores the balance, initialises the
 * components in step order and begins the tutorial or the saved wave. Update then compares the
 * wave's average with the threshold and raises OnWaveCompleted; when the spawner reports the wave
 * finished, OnWaveFinished opens the next. Strikes enter through AddPoints, and balance changes
 * are saved through a subscription that Restart drops and renews.
 */
#include "game/core/game_controller.h"
#include "game/persistence/saved_value_checks.h"

#include <array>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/services/analytics.h"
#include "engine/services/trusted_clock.h"
#include "engine/store/save_store.h"
#include "game/balls/average_score_counter.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/balls/score_per_second_ui.h"
#include "game/balls/wall_controller.h"
#include "game/board/grid_controller.h"
#include "game/core/game_settings.h"
#include "game/core/ui_controller.h"
#include "game/economy/big_value_counter.h"
#include "game/persistence/big_value_save_type.h"
#include "game/tutorial/tutorial_controller.h"

namespace gf {

namespace {
// Indexed by InitStep, so the order and the conditional entry must match the enum; a name out of
// place would make the log blame the wrong component.
constexpr std::array<std::string_view, static_cast<size_t>(GameController::InitStep::Count)> kStepNames{
    "GridController",    "ThemeController", "ShapeController",     "ShapeSpawner",        "MergeController",
    "BallWaveSpawner",   "BallEmitter",     "AverageScoreCounter", "ShopController",      "adController",
    "UpgradeRoulette",   "SellController",  "AdLoaderUI",          "ThemeShopController",
#ifdef GLOOPFALL_CHEAT_TOOL
    "CheatToolLinks",
#endif
    "GemCounter",        "OfflineEarnings", "ScreenCollider",      "ScorePerSecondUI",    "LevelUpUI",
    "GoldenShapeSpawner"};
}  // namespace

std::string GameController::MissingCoreReferences() const {
  std::string missing;
  const auto need = [&missing](const void* reference, std::string_view name) {
    if (reference) return;
    if (!missing.empty()) missing += ", ";
    missing += name;
  };
  need(settings, "settings");
  need(uiController, "uiController");
  // Tests uiController first, so a missing one is listed along with its score instead of being
  // dereferenced.
  need(uiController ? uiController->score : nullptr, "uiController.score");
  need(services.saveStore, "the save store");
  need(services.clock, "the trusted clock");
  need(GridController, "GridController");
  need(BallWaveSpawner, "BallWaveSpawner");
  need(AverageScoreCounter, "AverageScoreCounter");
  return missing;
}

void GameController::Start() {
  if (const std::string missing = MissingCoreReferences(); !missing.empty()) {
    // Without these the sequence cannot run at all: a partial scene (a tool's, a test's) keeps whatever state
    // its owner gives it rather than crash.
    log::Error("GameController: the scene lacks {}; the restart sequence does not run", missing);
    return;
  }
  gameState = GameState{};
  gameState.isGameOver = true;  // nothing runs before the first StartGame
  GetScene().SetTargetFrameRate(60);
  GetScene().SetSleepTimeout(FrameTime::kNeverSleep);
  waveCompleted_ = false;
  SaveStore& store = *services.saveStore;
  store.SaveDateTime(SAVEKEY_LOGIN, services.clock->Now());
  // Must be read before the next line writes the key, or no start would count as the first run.
  uiController->IsFirstRun = !store.HasKey(SAVEKEY_FIRSTRUN);
  store.SaveBool(SAVEKEY_FIRSTRUN, true);
  Restart(false);
}

void GameController::Restart(bool resetState) {
  // The interface's reset sets the balance to 0 before the saved balance is read back: with the saver still
  // listening from the previous run, that 0 would overwrite the player's balance. It listens again at the end.
  scoreChanged_.Disconnect();
  onGameInit.Invoke();
  if (resetState) gameState = GameState{};
  InitializeStorage();
  ResetUI();
  ResetPlugins();
  SaveStore& store = *services.saveStore;
  const std::optional<BigValue> saved = LoadChecked<BigValueSaveType>(store, SAVEKEY_SCORE, BalanceProblem);
  // Falls back to the configured initial score when no saved balance is returned.
  uiController->score->SetValue(saved ? *saved : BigValue(settings->initialScore));
  InitializeComponents();
  // The wall controller has no InitStep, so it is switched on or off and initialised here, after
  // the ordered components.
  if (WallController) {
    WallController->Object().SetActive(enableWallSpawner);
    if (enableWallSpawner) WallController->Initialize(*this);
  }
  // Needs the spawner initialised, since the cells are processed for its current wave.
  GridController->ProcessCells(BallWaveSpawner->CurrentWave());
  // Subscribed afresh (the old subscription goes) after the components' own: a finished wave resets the average
  // and the earnings bar before the next wave starts, after every restart as after the first.
  waveFinished_ = BallWaveSpawner->OnWaveFinished.Subscribe([this] { OnWaveFinished(); });
  // Written before StartTutorialOrWave looks for this key, which is what makes the skip work.
  if (debugSkipTutorial) store.SaveBool(SAVEKEY_TUTORIAL, true);
  StartTutorialOrWave();
  scoreChanged_ = uiController->score->onValueChanged.Subscribe([this](const BigValue& value) { SaveScore(value); });
  StartGame();
  if (ScorePerSecondUI) ScorePerSecondUI->ResetUI();
}

void GameController::StartTutorialOrWave() {
  // The presence of the key decides, not its stored value.
  if (services.saveStore->HasKey(SAVEKEY_TUTORIAL) || !TutorialController) {
    BallWaveSpawner->RepeatWave();
    return;
  }
  // Subscribed before the tutorial starts, so an early end is not missed.
  tutorialEnds_ = onTutorialEnds.Subscribe([this] { OnTutorialEnded(); });
  TutorialController->Initialize(*this);
  StartTutorial();
}

void GameController::OnTutorialEnded() {
  services.saveStore->SaveBool(SAVEKEY_TUTORIAL, true);
  // Dropped so that a later tutorial end does not run this handler again.
  tutorialEnds_.Disconnect();
  if (!BallWaveSpawner->IsSpawning()) BallWaveSpawner->RepeatWave();
}

void GameController::InitializeComponents() {
  for (size_t step = 0; step < initOrder_.size(); ++step) {
    // An empty step is skipped, and logged on the first pass only, so restarts do not repeat the
    // messages.
    if (GameBehaviour* component = initOrder_[step]) {
      component->Initialize(*this);
    } else if (!missingReferencesLogged_) {
      log::Info("GameController: the scene has no {}; its initialisation is skipped", kStepNames[step]);
    }
  }
  missingReferencesLogged_ = true;
}

void GameController::Update() {
  if (gameState.isGameOver) return;
  // Tutorial time does not count towards the game time, but the wave test below still runs.
  if (!gameState.isTutorial) {
    gameState.gameTime += Time().deltaTime;
    onGameTime.Invoke(gameState.gameTime);
  }
  if (!AverageScoreCounter || !BallWaveSpawner) return;
  // The flag makes the event fire once per wave, until OnWaveFinished clears it. The cast drops
  // the fraction: an average of 99.9 against a threshold of 100 does not complete the wave.
  if (!waveCompleted_ &&
      static_cast<int64_t>(AverageScoreCounter->CurrentAverage()) >= BallWaveSpawner->NextWaveScoreThreshold()) {
    waveCompleted_ = true;
    OnWaveCompleted.Invoke();
  }
}

void GameController::OnWaveFinished() {
  // Comes first because the calls below read CurrentWave and must see the new wave.
  BallWaveSpawner->StartNextWave();
  GridController->ProcessCells(BallWaveSpawner->CurrentWave());
  if (ScorePerSecondUI) ScorePerSecondUI->ResetUI();
  // Cleared after the new wave has begun, which arms the test in Update again.
  waveCompleted_ = false;
  SendWaveEvent(BallWaveSpawner->CurrentWave());
  OnNextWaveStarted.Invoke();
}

void GameController::SaveScore(const BigValue& score) {
  services.saveStore->Save<BigValueSaveType>(SAVEKEY_SCORE, score);
}

void GameController::AddPoints(int wave, int points) {
  // A ball left over from an earlier wave still pays into the balance but must not raise the
  // current wave's average.
  if (BallWaveSpawner && AverageScoreCounter && wave == BallWaveSpawner->CurrentWave())
    AverageScoreCounter->AddScore(wave, points);
  if (uiController) uiController->AddScore(BigValue(static_cast<double>(points)));
  PointsAdded.Invoke(wave, points);
}

void GameController::ForceLevelUp() {
  // Set so that Update does not raise the event a second time for this wave.
  waveCompleted_ = true;
  OnWaveCompleted.Invoke();
}

void GameController::OnQuitRequest(std::string_view answer) {
  // The answer must match stringYes exactly; other answers are ignored.
  if (answer == stringYes) onQuitRequested.Invoke();
}

void GameController::ReportPanel(std::string_view name, bool open) {
  GameController* current = BaseGameController::gameController;
  if (!current) return;
  if (open)
    current->panels.Opened(name);
  else
    current->panels.Closed(name);
}

void GameController::SendWaveEvent(int wave) {
  bool reported = wave < 10;
  for (int step = 10; step <= 10000 && !reported; step *= 10) {
    // Picks the step for the wave's size: 40 falls in 10 to 99 and divides by 10, so it is sent;
    // 250 falls in 100 to 999 and leaves 50, so it is not. The last step has no upper bound, so
    // 20000 is sent.
    const bool inDecade = step == 10000 ? wave >= step : wave >= step && wave < step * 10;
    reported = inDecade && wave % step == 0;
  }
  if (reported && services.analytics) services.analytics->SendDesignEvent("WaveNumberV2:" + std::to_string(wave));
}

}  // namespace gf
