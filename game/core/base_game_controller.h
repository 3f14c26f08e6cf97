#pragma once

#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "game/core/game_behaviour.h"
#include "game/core/game_services.h"

namespace gf {

class GameController;
class ISaveController;
class RateUsController;
class UIController;
struct GameSettings;

using FloatEvent = Event<float>;
using IntEvent = Event<int>;
using BoolEvent = Event<bool>;
using PlainEvent = Event<>;

// The reusable half of the game controller: game state, pause, tutorial state, storage, runs played and the
// restart listeners. GameController adds the game's own wiring.
class BaseGameController : public Component {
 public:
  static constexpr std::string_view SAVEKEY_RUNS = "Runs";  // a preference, through saveGame

  struct GameState {
    bool isPaused = false;
    bool isGameOver = false;
    bool isTutorial = false;
    float gameTime = 0;
  };

  // The one current controller, set when its object wakes so components registering on wake can reach it.
  static GameController* gameController;

  // Scene-configured. The settings live on an object that outlives the scene; the others are components of the
  // game scene, which go with the controller (see GameController).
  GameSettings* settings = nullptr;
  ISaveController* preferences = nullptr;
  ISaveController* saveGame = nullptr;
  UIController* uiController = nullptr;
  // The rate-us prompt stores itself here when it wakes.
  RateUsController* rateUsController = nullptr;
  // Handed over by the front end before the scene wakes.
  GameServices services;

  PlainEvent onGameInit;
  FloatEvent onGameTime;
  FloatEvent onGameOver;
  PlainEvent onGamePause;
  PlainEvent onGamePauseEnd;
  PlainEvent onTutorialStart;
  PlainEvent onTutorialEnds;

  bool IsPaused() const { return gameState.isPaused; }
  bool IsGameOver() const { return gameState.isGameOver; }
  bool IsTutorial() const { return gameState.isTutorial; }
  float GameTime() const { return gameState.gameTime; }
  void SetGameTime(float seconds) { gameState.gameTime = seconds; }
  virtual bool IsNotRunning() const { return gameState.isGameOver || gameState.isPaused; }
  virtual bool IsRunning() const { return !IsNotRunning(); }
  // The UI controller's flag: "firstRun" was absent when this process started.
  bool IsFirstRun() const;

  const GameSettings& gameSettings() const { return *settings; }

  // Time scale 0, physics stepping off, then onGamePause.
  void PauseGame();
  // Time scale 1, physics stepping on, then onGamePauseEnd.
  void UnpauseGame();
  // UnpauseGame, FirstRun, then the run is on.
  void StartGame();
  // On the first run after installation, the "RunsPlayed:0" design event.
  void FirstRun();
  // Ends a run: counts it, schedules the automatic restart without a main menu, raises onGameOver. No flow of
  // this game ends a run; kept for the controller's contract.
  void GameOver();
  // Initialises the UI again, then restarts after delay seconds.
  void DelayedReset(float delay);

  // The "Runs" preference through saveGame.
  int RunsPlayed();
  void SetRunsPlayed(int runs);
  void ResetRuns() { SetRunsPlayed(0); }
  void AddOnePlay();

  // Adds points to the balance.
  void AddScore(int points);

  void InitializeStorage();
  void ResetUI();
  void ResetPlugins();
  // Clears every preference through saveGame, then deletes the save folder. The running game keeps its state.
  void DeleteSaveGame();
  void DeletePreferences();
  void AddRestartListener(GameBehaviour& behaviour) {
    additionalInitializers.push_back(behaviour.RefAs<GameBehaviour>());
  }
  void StartTutorial();
  void EndTutorial();

  // Sends "RunsPlayed:" + count for the counts the analytics funnel follows.
  void SendRunsEvent(int runs);

 protected:
  void Awake() override;
  void OnDestroy() override;

  GameController& Self();

  int runsPlayed = 0;
  std::vector<Ref<GameBehaviour>> additionalInitializers;
  GameState gameState;
};

}  // namespace gf
