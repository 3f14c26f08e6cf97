#pragma once

#include <utility>
#include <vector>

#include "engine/core/math.h"

namespace gf {

// Where the balls have been arriving, cell by cell, as a player's eye follows them. A cell counts the balls that
// come over it, not the time they spend there: a ball lingers over an empty cell and leaves a full one at the
// first bounce, yet each arrival is one strike for a shape standing there. What the eye remembers fades, since
// the board changes under the balls (a merge clears a cell, a carried shape turns them aside): a count loses
// about two thirds of its weight in kFadeSeconds.
class BallArrivals {
 public:
  static constexpr double kFadeSeconds = 30;
  static constexpr double kTicksPerSecond = 60;

  // Where a ball is at one tick: any identity that stays the ball's while it lives, and the grid position of the
  // cell it is over. Balls over no cell are left out.
  struct BallOverCell {
    const void* ball = nullptr;
    Vec2 cell;
  };

  // One tick: every count fades, then each ball over a cell it was not over at the last tick counts there.
  void Tick(const std::vector<BallOverCell>& balls);
  // Forgets every count and every ball, as when a new wave aims somewhere else.
  void Clear();

  // The counts by cell grid position, only for cells some ball has come over.
  const std::vector<std::pair<Vec2, double>>& Counts() const { return counts_; }

 private:
  std::vector<std::pair<Vec2, double>> counts_;
  std::vector<BallOverCell> lastTick_;
};

}  // namespace gf
