/*
 * Keeps a sliding window of scored points. AddScore appends, Update drops stale records and sums
 * the rest, and CurrentAverage serves that sum until the next Update or ResetCounter.
 */
#include "game/balls/average_score_counter.h"

#include <algorithm>
#include <limits>

#include "engine/core/frame_time.h"

#include "game/balls/ball_wave_spawner.h"
#include "game/core/game_controller.h"

namespace gf {

void AverageScoreCounter::OnInitialize() {
  scoreList_.clear();
  currentAverage_ = 0;
  waveFinished_ = {};
  if (gf::BallWaveSpawner* spawner = gameController()->BallWaveSpawner)
    waveFinished_ = spawner->OnWaveFinished.Subscribe([this] { ResetCounter(); });
}

void AverageScoreCounter::AddScore(int wave, int score) {
  scoreList_.push_back({wave, static_cast<float>(Time().realtimeSinceStartup), score});
}

void AverageScoreCounter::ResetCounter() {
  scoreList_.clear();
  currentAverage_ = 0;
}

void AverageScoreCounter::Update() {
  if (!IsInitialized()) return;
  const GameController& controller = *gameController();
  if (!controller.IsTutorial()) {
    const float oldest = static_cast<float>(Time().realtimeSinceStartup) - AverageTimePeriod;
    const int wave = controller.BallWaveSpawner ? controller.BallWaveSpawner->CurrentWave() : 0;
    // With a period of 1 at 10.0 seconds, a record from 9.0 stays and one from 8.9 goes; without a
    // spawner the current wave counts as 0.
    std::erase_if(scoreList_, [&](const ScoreTime& record) { return record.Time < oldest || record.Wave != wave; });
  }
  // Summed in 64 bits, so that many 32-bit scores cannot overflow before the clamp.
  int64_t sum = 0;
  for (const ScoreTime& record : scoreList_) sum += record.Score;
  currentAverage_ = static_cast<int32_t>(
      std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

}  // namespace gf
