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
  SaveStore::Batch batch(*services.saveStore);
  services.saveStore->SaveDateTime(SAVEKEY_IDLE_EARNING_START, services.clock->Now());
  batch.Commit();
}

bool OfflineEarnings::LevelUpOpen() const {
  const LevelUpUI* screen = gameController()->LevelUpUI;
  return screen && screen->IsOpen();
}

Routine OfflineEarnings::OnGameResume() {
  co_await NextFrame();
  GameController& controller = *gameController();
  SaveStore* store = controller.services.saveStore;
  TrustedClock* clock = controller.services.clock;
  if (!store || !clock || !store->HasKey(GameController::SAVEKEY_TUTORIAL)) co_return;
  const std::optional<DateTime> left = store->LoadDateTime(SAVEKEY_IDLE_EARNING_START);
  if (!left) {
    SaveCurrentTime();
    co_return;
  }
  const IdleSettingsGroup& idle = gameSettings().IdleSettings;
  const int maxIdleMinutes = idle.MaxIdleMinutes;
  const std::optional<int32_t> minutes =
      PaidMinutes(clock->Now().SecondsSince(*left), idle.MinMinutesOffline, maxIdleMinutes);
  if (!minutes) {
    SaveCurrentTime();
    co_return;
  }
  log::Info("OFFLINE EARNINGS: Valid earnings for ({}) minutes.", *minutes);
  const BallWaveSpawner* waves = controller.BallWaveSpawner;
  ShopController* shop = controller.ShopController;
  const BigValue base = OfflineRewardBase(waves ? waves->CurrentWave() : 0, waves ? waves->NextWaveScoreThreshold() : 0,
                                          shop ? shop->GetAverageShapeCost() : BigValue());
  const BigValue reward = OfflineReward(*minutes, maxIdleMinutes, base, idle.IdleRewardMultiplier);
  if (LevelUpOpen()) co_await WaitUntil([this] { return !LevelUpOpen(); });
  if (IdlePopupUI* popup = idlePopupUI.Get()) popup->SetReward(reward);
  SaveCurrentTime();
}

}  // namespace gf
