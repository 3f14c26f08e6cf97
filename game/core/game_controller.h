#pragma once

#include <array>
#include <string>
#include <string_view>

#include "game/core/base_game_controller.h"
#include "game/core/panel_order.h"

namespace gf {

class AdLoaderUI;
class AverageScoreCounter;
class BallEmitter;
class BallWaveSpawner;
class CheatToolLinks;
struct BigValue;
class CurrencyDoublerUI;
class Camera;
class GemCounter;
class GoldenShapeSpawner;
class GridController;
class IAdController;
class LevelUpUI;
class MergeController;
class OfflineEarnings;
class ScorePerSecondUI;
class ScreenEdgeCollider;
class SellController;
class SettingsController;
class ShapeController;
class ShapeSpawner;
class ShopController;
class UpgradeRoulette;
class ThemeController;
class ThemeShopController;
class TutorialController;
class WallController;

// The composition root of the game scene: it holds a reference to every game component, initialises them in one
// fixed order at every (re)start, and decides once per frame whether the current wave is complete. Components
// reach each other through these references (gameController->BallWaveSpawner), never by searching the scene.
//
// The references are plain pointers because their lifetime is the controller's own: each names a component of
// the game scene, built with the controller from the one scene file and destroyed with it when the scene goes;
// no flow destroys one of them alone. What may go sooner (a restart listener) is held by Ref. A component that
// does not exist yet has no reference here: it gets its field and its step as it is written.
class GameController : public BaseGameController {
 public:
  static constexpr std::string_view SAVEKEY_TUTORIAL = "tutorialCompleted";
  static constexpr std::string_view SAVEKEY_LOGIN = "lastTimeOnline";
  static constexpr std::string_view SAVEKEY_FIRSTRUN = "firstRun";
  static constexpr std::string_view SAVEKEY_SCORE = "score";

  // The components initialised by the restart sequence, in its order. A new component's step goes in at its
  // place in that order, not at the end.
  enum class InitStep {
    GridController,
    ThemeController,
    ShapeController,
    ShapeSpawner,
    MergeController,
    BallWaveSpawner,
    BallEmitter,
    AverageScoreCounter,
    ShopController,
    AdController,
    UpgradeRoulette,
    SellController,
    AdLoaderUI,
    ThemeShopController,
#ifdef GLOOPFALL_CHEAT_TOOL
    CheatToolLinks,
#endif
    GemCounter,
    OfflineEarnings,
    ScreenCollider,
    ScorePerSecondUI,
    LevelUpUI,
    GoldenShapeSpawner,
    Count
  };

  // Scene-configured references (set by the scene loader).
  IAdController* adController = nullptr;
  bool debugSkipTutorial = false;
  bool enableWallSpawner = true;
  Camera* GameCamera = nullptr;
  gf::GridController* GridController = nullptr;
  gf::ShapeController* ShapeController = nullptr;
  gf::ShapeSpawner* ShapeSpawner = nullptr;
  gf::GoldenShapeSpawner* GoldenShapeSpawner = nullptr;
  gf::MergeController* MergeController = nullptr;
  gf::BallWaveSpawner* BallWaveSpawner = nullptr;
  gf::BallEmitter* BallEmitter = nullptr;
  gf::AverageScoreCounter* AverageScoreCounter = nullptr;
  gf::ShopController* ShopController = nullptr;
  gf::WallController* WallController = nullptr;
  gf::SellController* SellController = nullptr;
  gf::UpgradeRoulette* UpgradeRoulette = nullptr;
  // Initialised only while the tutorial is not completed; without one the saved wave simply plays.
  gf::TutorialController* TutorialController = nullptr;
  gf::AdLoaderUI* AdLoaderUI = nullptr;
  gf::ThemeController* ThemeController = nullptr;
  gf::ThemeShopController* ThemeShopController = nullptr;
  gf::GemCounter* GemCounter = nullptr;
  // Optional: a scene without one pays nothing for time away.
  gf::OfflineEarnings* OfflineEarnings = nullptr;
#ifdef GLOOPFALL_CHEAT_TOOL
  gf::CheatToolLinks* CheatToolLinks = nullptr;  // only a build with the cheat tool has it
#endif
  ScreenEdgeCollider* ScreenCollider = nullptr;
  gf::ScorePerSecondUI* ScorePerSecondUI = nullptr;
  gf::LevelUpUI* LevelUpUI = nullptr;
  // The settings panel, which also opens the social pages for the theme shop; not part of the restart sequence.
  gf::SettingsController* SettingsController = nullptr;
  // The currency doubler, which writes CurrencyBoostActive; not part of the restart sequence.
  gf::CurrencyDoublerUI* CurrencyDoublerUI = nullptr;
  std::string stringYes = "Yes";

  PlainEvent OnWaveCompleted;
  PlainEvent OnNextWaveStarted;

  // The screens and popups open now, in the order they opened; each panel reports its own opening and closing.
  PanelOrder panels;
  const std::vector<std::string>& OpenPanels() const { return panels.Open(); }
  // Tells the current controller, if any, that the named panel opened or closed (safe while the scene is torn
  // down, when the controller may already be gone).
  static void ReportPanel(std::string_view name, bool open);

  // Written every frame by the currency doubler; read by strikes.
  bool CurrencyBoostActive = false;

  // Registers the component the restart sequence initialises at this step (the scene loader calls it where the
  // component's type is known).
  void SetInitStep(InitStep step, GameBehaviour& component) { initOrder_[static_cast<size_t>(step)] = &component; }

  bool WaveCompleted() const { return waveCompleted_; }

  // The (re)initialisation sequence; resetState false only at start-up.
  void Restart(bool resetState = true);
  void SaveScore(const BigValue& score);
  // The wave spawner has finished the completed wave: the next one begins.
  void OnWaveFinished();

  // A strike's points: the wave's average (current wave only) and, always, the balance. Raises PointsAdded.
  void AddPoints(int wave, int points);
  // Every credited strike, as (wave, points), after it has been booked.
  Event<int, int> PointsAdded;
  // Completes the wave without looking at the threshold (the cheat tool).
  void ForceLevelUp();
  void OnQuitRequest(std::string_view answer);
  void OnClosePrompt() {}

  // Sends "WaveNumberV2:" + wave for the waves the analytics funnel follows (1-9, tens to 99, hundreds, ...).
  void SendWaveEvent(int wave);

  // Raised when a quit is confirmed; the front end ends the application.
  PlainEvent onQuitRequested;

 protected:
  // Start-up: the login time, the first-run flag, then the restart sequence without resetting the state.
  void Start() override;
  // The game time and the wave-completion test.
  void Update() override;

 private:
  // The references without which the restart sequence cannot run, by name; empty when all are there.
  std::string MissingCoreReferences() const;
  void InitializeComponents();
  // The tutorial runs (and the saved wave waits) unless it is completed, skipped, or the scene has none.
  void StartTutorialOrWave();
  // Stores the completion; a tutorial that ended with no wave of its own running lets the saved wave play.
  void OnTutorialEnded();

  std::array<GameBehaviour*, static_cast<size_t>(InitStep::Count)> initOrder_{};
  bool waveCompleted_ = false;
  bool missingReferencesLogged_ = false;
  // Held across restarts, so each listener of the restart sequence is registered once, not once per restart.
  Connection scoreChanged_;
  Connection waveFinished_;
  Connection tutorialEnds_;
};

}  // namespace gf
