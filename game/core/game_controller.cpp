#include "game/core/game_controller.h"

#include <string>

#include "engine/services/analytics.h"

namespace gf {

void GameController::AddPoints(int wave, int points) { PointsAdded.Invoke(wave, points); }

void GameController::ForceLevelUp() {
  waveCompleted_ = true;
  OnWaveCompleted.Invoke();
}

void GameController::OnQuitRequest(std::string_view answer) {
  if (answer == stringYes) onQuitRequested.Invoke();
}

void GameController::SendWaveEvent(int wave) {
  bool reported = wave < 10;
  for (int step = 10; step <= 10000 && !reported; step *= 10) {
    const bool inDecade = step == 10000 ? wave >= step : wave >= step && wave < step * 10;
    reported = inDecade && wave % step == 0;
  }
  if (reported && services.analytics) services.analytics->SendDesignEvent("WaveNumberV2:" + std::to_string(wave));
}

}  // namespace gf
