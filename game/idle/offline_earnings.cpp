/*
 * Leaving and returning meet in one stored time: the leaving notices write it, and the routine
 * OnGameResume compares it with the clock, asks the offline reward functions for an amount and
 * passes that to the popup. The routine writes the time again as its last step, so the reading has
 * to come before the writing. The class keeps no other record of an absence.
 */
#include "game/idle/offline_earnings.h"

#include <optional>

#include "engine/core/log.h"
#include "engine/services/trusted_clock.h"
#include "engine/store/save_store.h"
#include "game/balls/ball_wave_spawner.h"
#include "game/core/game_controller.h"
#include "game/core/game_settings.h"
#include "game/idle/idle_popup_ui.h"
#include "game/idle/offline_reward.h"
#include "game/shop/level_up_ui.h"
#include "game/shop/shop_controller.h"

namespace gf {

void OfflineEarnings::OnInitialize() {
  // A check left from before a restart would only repeat the new one's work.
  StopAllRoutines();
  // Comes before the check, which may end in SetReward on this same popup.
  if (IdlePopupUI* popup = idlePopupUI.Get()) popup->Initialize(*this);
  StartRoutine(OnGameResume());
}

void OfflineEarnings::OnApplicationFocus(bool focused) {
  if (!IsInitialized()) return;
  if (focused)
    StartRoutine(OnGameResume());
  else
    SaveCurrentTime();
}

void OfflineEarnings::OnApplicationPause(bool paused) {
  if (!IsInitialized()) return;
  if (paused)
    SaveCurrentTime();
  else
    StartRoutine(OnGameResume());
}

void OfflineEarnings::OnApplicationQuit() {
  if (IsInitialized()) SaveCurrentTime();
}

void OfflineEarnings::SaveCurrentTime() {
  const GameServices& services = gameController()->services;
  if (!services.saveStore || !services.clock) return;
  // Opened before Now() is read, so that what the clock writes on that reading falls into the same
  // commit.
  SaveStore::Batch batch(*services.saveStore);
  services.saveStore->SaveDateTime(SAVEKEY_IDLE_EARNING_START, services.clock->Now());
  batch.Commit();
}

// A missing screen counts as closed, so OnGameResume does not wait for it.
bool OfflineEarnings::LevelUpOpen() const {
  const LevelUpUI* screen = gameController()->LevelUpUI;
  return screen && screen->IsOpen();
}

std::optional<BigValue> OfflineEarnings::RewardForAbsence() {
  GameController& controller = *gameController();
  const std::optional<DateTime> left = controller.services.saveStore->LoadDateTime(SAVEKEY_IDLE_EARNING_START);
  if (!left) return std::nullopt;  // a first visit
  const IdleSettingsGroup& idle = gameSettings().IdleSettings;
  const int maxIdleMinutes = idle.MaxIdleMinutes;
  const std::optional<int32_t> minutes =
      PaidMinutes(controller.services.clock->Now().SecondsSince(*left), idle.MinMinutesOffline, maxIdleMinutes);
  if (!minutes) return std::nullopt;
  log::Info("OFFLINE EARNINGS: Valid earnings for ({}) minutes.", *minutes);
  const BallWaveSpawner* waves = controller.BallWaveSpawner;
  ShopController* shop = controller.ShopController;
  // Without a spawner the wave and the threshold are both 0, which selects the threshold and makes
  // the base 0 whatever the shop reports.
  const BigValue base = OfflineRewardBase(waves ? waves->CurrentWave() : 0, waves ? waves->NextWaveScoreThreshold() : 0,
                                          shop ? shop->GetAverageShapeCost() : BigValue());
  return OfflineReward(*minutes, maxIdleMinutes, base, idle.IdleRewardMultiplier);
}

Routine OfflineEarnings::OnGameResume() {
  co_await NextFrame();
  const GameServices& services = gameController()->services;
  if (!services.saveStore || !services.clock || !services.saveStore->HasKey(GameController::SAVEKEY_TUTORIAL))
    co_return;
  const std::optional<BigValue> reward = RewardForAbsence();
  if (reward) {
    // The amount is already fixed here, so time spent on the level-up screen adds nothing to it.
    if (LevelUpOpen()) co_await WaitUntil([this] { return !LevelUpOpen(); });
    if (IdlePopupUI* popup = idlePopupUI.Get()) popup->SetReward(*reward);
  }
  // Runs without a reward too, so several short absences do not add up to a paid one.
  SaveCurrentTime();
}

}  // namespace gf
