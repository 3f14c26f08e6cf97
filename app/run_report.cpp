/*
 * Builds a JSON snapshot of the game by reading the components the controller refers to.
 * GameStateReport first sets each key to null, then passes the same report object through one
 * helper per area. A helper that lacks its component returns without writing, so the null stays
 * and tells a reader that the part was absent, as opposed to empty or zero. No helper reads what
 * another wrote.
 */
#include "app/run_report.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/scene_object.h"
#include "engine/store/preference_store.h"
#include "engine/store/save_store.h"
#include "game/balls/ball.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/board/draggable_shape.h"
#include "game/board/golden_shape.h"
#include "game/board/grid_cell.h"
#include "game/board/shape.h"
#include "game/board/shape_controller.h"
#include "game/core/game_controller.h"
#include "game/core/ui_controller.h"
#include "game/economy/big_value_counter.h"
#include "game/idle/currency_doubler_ui.h"
#include "game/idle/idle_popup_ui.h"
#include "game/idle/offline_earnings.h"
#include "game/settings/rate_us_controller.h"
#include "game/settings/settings_controller.h"
#include "game/shell/audio_start.h"
#include "game/shop/gem_counter.h"
#include "game/shop/level_up_ui.h"
#include "game/shop/shop_controller.h"
#include "game/themes/theme_controller.h"
#include "game/themes/theme_shop_controller.h"
#include "game/tutorial/tutorial_controller.h"

namespace gf {

namespace {

using nlohmann::json;

// Carries the number's two parts beside its formatted text, so a reader can compare values without
// parsing the text.
json ValueJson(const BigValue& value) {
  return {{"coreValue", value.coreValue}, {"coreExponent", value.coreExponent}, {"text", value.ValueString()}};
}

// The score is the counter's LastValue, reached through the UI controller; when either link is
// missing, the key keeps its null.
void AddScore(const GameController& controller, json& report) {
  if (!controller.uiController || !controller.uiController->score) return;
  const BigValue& score = controller.uiController->score->LastValue();
  report["score"] = ValueJson(score);
}

// Reports the spawner's wave state and counts its balls. Without a root object ballsInFlight stays
// null, while a root with no balls gives 0.
void AddWaves(const GameController& controller, json& report) {
  const BallWaveSpawner* spawner = controller.BallWaveSpawner;
  if (!spawner) return;
  report["wave"] = spawner->CurrentWave();
  report["threshold"] = spawner->NextWaveScoreThreshold();
  const WaveSettings& settings = spawner->CurrentWaveSettings();
  report["waveSettings"] = {{"SpawnHealth", settings.SpawnHealth}, {"SpawnScale", settings.SpawnScale},
                            {"StartDelay", settings.StartDelay},   {"SpawnDelay", settings.SpawnDelay},
                            {"EndDelay", settings.EndDelay},       {"EmitterAngle", settings.EmitterAngle}};
  if (const SceneObject* root = spawner->root.Get()) {
    int balls = 0;
    for (size_t i = 0; i < root->ChildCount(); ++i) {
      const SceneObject& child = root->Child(i);
      // An object marked for destruction can still be among the children, so it is left out of the
      // count. Only direct children of root are looked at.
      if (!child.IsBeingDestroyed() && child.GetComponent<Ball>()) ++balls;
    }
    report["ballsInFlight"] = balls;
  }
}

// Splits the spawned shapes by their dynamic type into ranked and golden ones; a shape of neither
// type is left out of both lists.
void AddBoard(const GameController& controller, json& report) {
  if (!controller.ShapeController) return;
  // Both lists start as arrays because a default json value is null: an empty board must read as
  // [], since null means there is no shape controller.
  json board = json::array();
  json golden = json::array();
  for (const Ref<Shape>& reference : controller.ShapeController->SpawnedShapes()) {
    const Shape* shape = reference.Get();
    // The reference may yield no shape and a shape may have no cell. Both are skipped, as there is
    // no position to report.
    const GridCell* cell = shape ? shape->Cell() : nullptr;
    if (!cell) continue;
    const Vec2 at = cell->GridPosition();
    // Grid positions are floats. Rounding to the nearest whole number turns 1.9999 into 2, where a
    // plain cast would give 1 and name the wrong cell.
    const long x = std::lround(at.x);
    const long y = std::lround(at.y);
    if (const auto* ranked = dynamic_cast<const DraggableShape*>(shape)) {
      board.push_back({{"x", x}, {"y", y}, {"rank", ranked->Rank()}});
    } else if (const auto* gold = dynamic_cast<const GoldenShape*>(shape)) {
      golden.push_back({{"x", x}, {"y", y}, {"health", gold->Health()}});
    }
  }
  // By grid position, so two reports of one board read alike whatever order the shapes were made in.
  const auto byPosition = [](const json& a, const json& b) {
    // x decides and y breaks ties: (1, 5) comes before (2, 0), which comes before (2, 3).
    return std::pair(a.at("x").get<long>(), a.at("y").get<long>()) <
           std::pair(b.at("x").get<long>(), b.at("y").get<long>());
  };
  std::sort(board.begin(), board.end(), byPosition);
  std::sort(golden.begin(), golden.end(), byPosition);
  report["board"] = std::move(board);
  report["golden"] = std::move(golden);
}

// After the last frame the frame is the number of frames, however the tutorial came to be completed.
void AddTutorial(const GameController& controller, json& report) {
  // Completion comes from the save store, not from the tutorial controller. A missing store or a
  // key that was never saved counts as not completed.
  const SaveStore* store = controller.services.saveStore;
  const bool completed = store && store->LoadBool(GameController::SAVEKEY_TUTORIAL).value_or(false);
  const TutorialController* tutorial = controller.TutorialController;
  json frame = nullptr;
  if (tutorial && completed)
    frame = tutorial->FrameCount();
  else if (tutorial)
    frame = tutorial->CurrentFrameIndex;
  // Written even without a tutorial controller: frame is then null, while completed still tells
  // what the save holds.
  report["tutorial"] = {{"completed", completed}, {"frame", frame}};
}

void AddGems(const GameController& controller, json& report) {
  if (controller.GemCounter) report["gems"] = controller.GemCounter->Gems();
}

void AddShop(const GameController& controller, json& report) {
  ShopController* shop = controller.ShopController;
  // Prices read the settings, which the shop has only once the controller's first restart initialised it.
  if (!shop || !shop->IsInitialized()) return;
  report["shop"] = {{"highestUnlockedRank", shop->GetHighestUnlockedShapeRank()},
                    {"averagePrice", ValueJson(shop->GetAverageShapeCost())}};
}

void AddRateUs(const GameController& controller, json& report) {
  if (const RateUsController* rateUs = controller.rateUsController)
    report["rateUs"] = {{"countdown", rateUs->nextRequestCountdown()}, {"enabled", rateUs->requestEnabled()}};
}

// Both theme lists follow the order of ShopThemes. The cost comes from a separate controller, so
// themeCost can stay null while the other theme fields are filled.
void AddThemes(const GameController& controller, json& report) {
  const ThemeController* themes = controller.ThemeController;
  if (!themes) return;
  report["theme"] = themes->CurrentTheme();
  json all = json::array();
  json unlocked = json::array();
  for (const ThemeController::ShopTheme& theme : themes->ShopThemes()) {
    all.push_back({{"name", theme.Name}, {"unlock", UnlockKindName(theme)}});
    if (themes->IsUnlocked(theme.Name)) unlocked.push_back(theme.Name);
  }
  report["themes"] = std::move(all);
  report["themesUnlocked"] = std::move(unlocked);
  if (controller.ThemeShopController) report["themeCost"] = controller.ThemeShopController->currentThemeCost;
}

// The time left counts only while the boost runs: a boost that has ended leaves its last, negative step behind.
void AddBoost(const GameController& controller, json& report) {
  const CurrencyDoublerUI* doubler = controller.CurrencyDoublerUI;
  if (!doubler) return;
  report["boost"] = {{"active", doubler->isPlaying}, {"remaining", doubler->isPlaying ? doubler->timer : 0.f}};
}

// As the preference store holds them: what the next start applies.
void AddPreferences(const GameController& controller, json& report) {
  const PreferenceStore* preferences = controller.services.preferenceStore;
  if (!preferences) return;
  // A key that was never stored falls back to 1, so sound and music count as enabled until a 0 is
  // stored.
  const auto enabled = [preferences](std::string_view key) { return preferences->GetInt(key, 1) != 0; };
  report["preferences"] = {{"soundEnabled", enabled(AudioStart::SAVEKEY_SOUND_ENABLED)},
                           {"musicEnabled", enabled(AudioStart::SAVEKEY_MUSIC_ENABLED)},
                           {"notation", NotationName(SettingsController::StoredNotation(preferences))}};
}

// Stays null while the popup is hidden, as without one.
void AddIdlePopup(const GameController& controller, json& report) {
  // The popup is reached only through the offline earnings component, so without that component
  // the field stays null as well.
  const OfflineEarnings* earnings = controller.OfflineEarnings;
  const IdlePopupUI* popup = earnings ? earnings->idlePopupUI.Get() : nullptr;
  if (popup && popup->IsOpen()) report["idlePopup"] = {{"reward", ValueJson(popup->Earnings())}};
}

}  // namespace

// The initial list fixes the set of keys, so reports have the same shape whatever the scene
// contains. A new field needs its null entry here as well as the helper that fills it; otherwise
// it would be missing, not null, when its component is absent.
json GameStateReport(const GameController* controller) {
  json report = {{"gameTime", nullptr},       {"wave", nullptr},          {"threshold", nullptr},
                 {"waveSettings", nullptr},   {"waveCompleted", nullptr}, {"score", nullptr},
                 {"gems", nullptr},           {"board", nullptr},         {"golden", nullptr},
                 {"ballsInFlight", nullptr},  {"panels", nullptr},        {"rateUs", nullptr},
                 {"shop", nullptr},           {"theme", nullptr},         {"themes", nullptr},
                 {"themesUnlocked", nullptr}, {"themeCost", nullptr},     {"preferences", nullptr},
                 {"tutorial", nullptr},       {"boost", nullptr},         {"idlePopup", nullptr}};
  if (!controller) return report;
  report["gameTime"] = controller->GameTime();
  report["waveCompleted"] = controller->WaveCompleted();
  AddScore(*controller, report);
  AddWaves(*controller, report);
  AddBoard(*controller, report);
  AddGems(*controller, report);
  AddShop(*controller, report);
  AddRateUs(*controller, report);
  AddThemes(*controller, report);
  AddPreferences(*controller, report);
  AddBoost(*controller, report);
  report["panels"] = controller->OpenPanels();
  AddIdlePopup(*controller, report);
  AddTutorial(*controller, report);
  return report;
}

}  // namespace gf
