#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/event.h"
#include "game/core/game_behaviour.h"

namespace gf {

// The recent points of the current wave: every credited strike is recorded with its wave and the real time
// since start-up, and each frame the strikes of the current wave younger than AverageTimePeriod are summed (not
// divided: with the one-second window the sum is the points of the last second). The game controller completes
// the wave when this sum reaches the wave's threshold. In the tutorial nothing ages out.
class AverageScoreCounter : public GameBehaviour {
 public:
  struct ScoreTime {
    int32_t Wave = 0;
    float Time = 0;  // real seconds since start-up, whatever the time scale
    int32_t Score = 0;
  };

  float AverageTimePeriod = 1;  // seconds

  // Records points of the wave now; the game controller passes only points of the current wave.
  void AddScore(int wave, int score);
  // Empties the window; runs first when a wave finishes.
  void ResetCounter();
  // The sum of the window as of this frame's tick. Held at the 32-bit maximum should one window ever pay more.
  int32_t CurrentAverage() const { return currentAverage_; }
  const std::vector<ScoreTime>& ScoreList() const { return scoreList_; }

 protected:
  void OnInitialize() override;
  void Update() override;

 private:
  std::vector<ScoreTime> scoreList_;
  int32_t currentAverage_ = 0;
  Connection waveFinished_;
};

}  // namespace gf
